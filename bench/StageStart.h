#pragma once

namespace pine {
class Scene;
}

// Stage N run as the simulator runs it, with a seeded random source, and played on
// past its banner until the room and the bar have faded in. Null when there is no
// such stage. The caller releases the environment and the random source after.
pine::Scene* startStagePastItsBanner(int n);
