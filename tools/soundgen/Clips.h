#pragma once
// The game's sound clips, each a recipe over the synthesizer.
#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

struct ClipRecipe {
    std::string name;
    bool loopable;  // seamless when repeated (no fades at the ends)
    std::function<Buffer()> make;
};

// Every clip, in the order the sound settings declare them.
const std::vector<ClipRecipe>& AllClips();

}  // namespace soundgen
