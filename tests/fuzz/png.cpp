// Pictures: any bytes decoded as a texture file is (PNG, and what else the
// decoder takes), within the engine's limits of size.
#include "engine/render/Texture.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto texture = dm::Texture::FromBytes(data, size, error);
    if (texture) (void)texture->pixels().size();
    return 0;
}
