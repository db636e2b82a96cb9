// One painter session of the key cost benchmark: the keys as a terminal sends them and
// as the PC reads them, the session recorded in-process, and a program run on a
// pseudo-terminal under callgrind with those keys.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "key_cost_frames.h"

namespace bench {

struct SessionKey {
    std::string terminal;             // the bytes a terminal sends
    std::vector<std::uint8_t> dos;    // the key bytes the PC reads (0 and a scan code for an extended key)
};

SessionKey plain_key(char c);
extern const SessionKey kEnterKey, kEscKey, kTabKey, kRightKey;

// The painter on the design SAMPLE (copied into a fresh folder from data_folder), fed
// these keys on the scripted host: the screen it shows before each key read.
std::vector<ShownFrame> record_painter(const std::string& data_folder, const std::vector<SessionKey>& keys);

struct RunCost {
    long long instructions = 0;  // every instruction of the process, as callgrind counts
    long long bytes = 0;         // every byte it wrote to the terminal
    bool ok = false;
};

// argv run under callgrind on an 80 x 25 pseudo-terminal in folder, each key sent
// alone once the output has settled, until the program ends. dump_before: a function
// before whose every call callgrind writes a dump; the first dump's count is returned
// then (the cost up to that call) instead of the whole run's.
RunCost run_under_callgrind(const std::vector<std::string>& argv, const std::string& folder,
                            const std::vector<SessionKey>& keys, const std::string& dump_before = "");

}  // namespace bench
