#pragma once
// Base of every loadable asset (text, templates, and later images, sounds...).
#include <string>

namespace dm {

class Asset {
public:
    virtual ~Asset() = default;
    // The resource path it was loaded by ("Prefabs/Car1"), or its bundle name.
    const std::string& path() const { return path_; }
    // The last segment of the path.
    std::string name() const {
        const auto slash = path_.rfind('/');
        return slash == std::string::npos ? path_ : path_.substr(slash + 1);
    }
    void SetPath(std::string p) { path_ = std::move(p); }

private:
    std::string path_;
};

}  // namespace dm
