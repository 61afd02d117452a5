#pragma once
// A text or binary file of the game's data.
#include "engine/assets/Asset.h"

#include <string>

namespace dm {

class TextAsset : public Asset {
public:
    explicit TextAsset(std::string contents) : contents_(std::move(contents)) {}
    const std::string& text() const { return contents_; }
    const std::string& bytes() const { return contents_; }

private:
    std::string contents_;
};

}  // namespace dm
