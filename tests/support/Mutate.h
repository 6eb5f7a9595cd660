#pragma once
// Random edits of a seed input for the bounded fuzz tests: changed, removed and inserted bytes, a
// cut, and an inserted fragment that means something to the parser under test.
#include <random>
#include <string>

inline std::string Mutated(std::string bytes, std::mt19937& rng, const std::string& fragment = "") {
    const int edits = 1 + int(rng() % 8);
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
        const size_t at = rng() % bytes.size();
        switch (rng() % 5) {
        case 0:
            bytes[at] = char(rng());
            break;
        case 1:
            bytes.erase(at, 1 + rng() % 32);
            break;
        case 2:
            bytes.insert(at, 1, char(rng()));
            break;
        case 3:
            bytes.insert(at, fragment);
            break;
        default:
            bytes.resize(at);
            break;
        }
    }
    return bytes;
}
