// quindle-sim: plays the game headless from a script and prints what happens.
#include <fstream>
#include <iostream>

#include "Script.h"
#include "SimOptions.h"
#include "Simulator.h"

namespace {

int reportLine(const ScriptError& error) {
    std::cout.flush();
    std::cerr << "quindle-sim: line " << error.line << ": " << error.message << '\n';
    return error.exitCode;
}

int startFailed(const Simulator& sim, const std::string& error) {
    std::cerr << "quindle-sim: " << error << '\n';
    return sim.startupFailed() ? 3 : 1;
}

// Standard input: each line runs as soon as it arrives, so that another program can
// read the trace (a dump) and choose its next line.
int runStreamed(Simulator& sim) {
    std::string error;
    if (!sim.start(&error)) return startFailed(sim, error);
    std::cout.flush();
    ScriptReader reader(std::cin);
    ScriptLine line{0, WaitCommand{0}};
    ScriptError failure;
    while (!sim.ended()) {
        switch (reader.next(&line, &failure)) {
            case ScriptReader::Result::End: return 0;
            case ScriptReader::Result::Bad: return reportLine(failure);
            case ScriptReader::Result::Line:
                if (!sim.runLine(line, &failure)) return reportLine(failure);
                break;
        }
    }
    return 0;
}

// A file is read whole first: a bad line anywhere runs nothing.
int runFile(Simulator& sim, const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        std::cerr << "quindle-sim: cannot read " << path << '\n';
        return 2;
    }
    auto parsed = parseScript(file);
    if (auto* bad = std::get_if<ScriptError>(&parsed)) return reportLine(*bad);
    std::string error;
    if (!sim.start(&error)) return startFailed(sim, error);
    ScriptError failure;
    if (!sim.run(std::get<std::vector<ScriptLine>>(parsed), &failure)) return reportLine(failure);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = parseSimOptions(argc, argv, &error);
    if (!options) {
        std::cerr << "quindle-sim: " << error << '\n' << kSimUsage;
        return 2;
    }
    Simulator sim(*options, std::cout);
    return options->script == "-" ? runStreamed(sim) : runFile(sim, options->script);
}
