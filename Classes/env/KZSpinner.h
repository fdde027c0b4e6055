#pragma once

// The busy spinner over the title screen or stage select, which it disables while it
// turns. On any other screen (a stage, busy) neither call does anything. The two further
// stage-select identifiers get the spinner without switching the buttons.
class KZSpinner {
public:
    // A second show adds a second spinner.
    void show(int screen);
    // Removes the spinner and enables the screen's buttons again.
    void hide(int screen);
};
