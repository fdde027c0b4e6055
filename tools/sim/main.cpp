// quindle-sim: plays the game headless from a script and prints what happens.
#include <fstream>
#include <iostream>

#include "Script.h"
#include "SimOptions.h"
#include "Simulator.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = parseSimOptions(argc, argv, &error);
    if (!options) {
        std::cerr << "quindle-sim: " << error << '\n' << kSimUsage;
        return 2;
    }
    std::ifstream file;
    std::istream* in = &std::cin;
    if (options->script != "-") {
        file.open(options->script);
        if (!file) {
            std::cerr << "quindle-sim: cannot read " << options->script << '\n';
            return 2;
        }
        in = &file;
    }
    auto parsed = parseScript(*in);
    if (auto* bad = std::get_if<ScriptError>(&parsed)) {
        std::cerr << "quindle-sim: line " << bad->line << ": " << bad->message << '\n';
        return 2;
    }
    Simulator sim(*options, std::cout);
    if (!sim.start(&error)) {
        std::cerr << "quindle-sim: " << error << '\n';
        return sim.startupFailed() ? 3 : 1;
    }
    ScriptError failure;
    if (!sim.run(std::get<std::vector<ScriptLine>>(parsed), &failure)) {
        std::cout.flush();
        std::cerr << "quindle-sim: line " << failure.line << ": " << failure.message << '\n';
        return failure.exitCode;
    }
    return 0;
}
