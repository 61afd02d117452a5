/*
 * Decodes WAV and Ogg Vorbis data into interleaved float samples. FromFile reads the whole file
 * into memory and passes it to FromBytes, which picks the decoder from the first four bytes alone.
 * The decoders check the sizes a file claims before relying on them, and refuse with a null result
 * and a reason in error. What they accept goes through the AudioClip constructor, which settles
 * the frame count.
 */
#include "engine/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace dm {
namespace {

// Built byte by byte, so neither alignment nor the host's byte order matters: 44 AC 00 00 gives
// 44100. Each byte is widened before its shift, because a high byte moved up 24 bits would not fit
// a signed int.
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// WAV: a RIFF file of chunks; we need "fmt " (before "data") and "data".
// Every size is checked against the bytes that are really there.
std::shared_ptr<AudioClip> DecodeWav(const unsigned char* b, std::size_t size, std::string& error) {
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return nullptr;
    }
    bool haveFormat = false;
    int channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::size_t pos = 12;
    // Room for the 8-byte chunk header is what keeps size - body below from wrapping. A padded
    // last chunk can put pos one past the end, which simply ends the loop.
    while (pos + 8 <= size) {
        const unsigned char* id = b + pos;
        const std::size_t len = U32(b + pos + 4);
        const std::size_t body = pos + 8;
        // Compared by subtraction, since body + len could overflow where size_t has 32 bits.
        if (len > size - body) {
            error = std::string("WAV chunk '") + std::string(reinterpret_cast<const char*>(id), 4) + "' is cut short";
            return nullptr;
        }
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (len < 16) {
                error = "WAV format chunk is too short";
                return nullptr;
            }
            std::uint16_t tag = U16(b + body);
            channels = U16(b + body + 2);
            rate = U32(b + body + 4);
            const int blockAlign = U16(b + body + 12);
            bits = U16(b + body + 14);
            // WAVE_FORMAT_EXTENSIBLE names the real format in its sub-format.
            if (tag == 0xFFFE && len >= 26) tag = U16(b + body + 24);
            if (tag != 1) {
                error = "WAV format " + std::to_string(tag) + " is not supported (only PCM)";
                return nullptr;
            }
            // Past this test a frame is 1, 2 or 4 bytes, so the division in the data branch never
            // divides by zero.
            if ((bits != 8 && bits != 16) || (channels != 1 && channels != 2)) {
                error = "WAV with " + std::to_string(bits) + " bits and " + std::to_string(channels) +
                        " channels is not supported (8 or 16 bits, mono or stereo)";
                return nullptr;
            }
            // The block size must agree with the other fields: 16-bit stereo needs 2 * 16 / 8 = 4.
            if (rate == 0 || rate > 384000 || blockAlign != channels * bits / 8) {
                error = "WAV format chunk is inconsistent";
                return nullptr;
            }
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (!haveFormat) {
                error = "WAV data comes before its format";
                return nullptr;
            }
            const std::size_t frameBytes = static_cast<std::size_t>(channels * bits / 8);
            // A trailing partial frame is dropped: 10 bytes of 4-byte frames give 2 frames.
            const std::size_t frames = len / frameBytes;
            // AudioClip counts its frames in an int.
            if (frames > static_cast<std::size_t>(INT_MAX)) {
                error = "WAV file is too long";
                return nullptr;
            }
            std::vector<float> out(frames * static_cast<std::size_t>(channels));
            const unsigned char* d = b + body;
            if (bits == 8) {
                // 8-bit samples are unsigned around 128: 0 becomes -1, 128 becomes 0 and 255 about
                // 0.992.
                for (std::size_t i = 0; i < out.size(); ++i) out[i] = (static_cast<float>(d[i]) - 128.0f) / 128.0f;
            } else {
                // 16-bit samples are signed, so the cast must come before the conversion: -32768
                // becomes -1 and 32767 just under 1.
                for (std::size_t i = 0; i < out.size(); ++i)
                    out[i] = static_cast<float>(static_cast<std::int16_t>(U16(d + 2 * i))) / 32768.0f;
            }
            // The first data chunk ends the parse; whatever follows it is not looked at.
            return std::make_shared<AudioClip>(std::move(out), channels, static_cast<int>(rate));
        }
        pos = body + len + (len & 1);  // chunks are padded to even sizes
    }
    error = haveFormat ? "WAV file has no data chunk" : "WAV file has no format chunk";
    return nullptr;
}

std::uint32_t LittleEndian32(const unsigned char* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

// The second packet of an Ogg stream (a Vorbis file's comment header), put
// together from its pages (as far as the file goes); empty when the pages do
// not hold one.
std::string SecondOggPacket(const unsigned char* b, std::size_t size) {
    std::string packet;
    int packets = 0;
    // A page is a 27-byte header whose last byte counts the segments, then one length byte per
    // segment, then the segments themselves. The packet and its count live outside this loop
    // because a packet may run on into the next page.
    for (std::size_t pos = 0; size - pos >= 27 && std::memcmp(b + pos, "OggS", 4) == 0;) {
        const std::size_t segments = b[pos + 26];
        if (size - pos - 27 < segments) break;
        const unsigned char* table = b + pos + 27;
        std::size_t body = pos + 27 + segments;
        for (std::size_t i = 0; i < segments; ++i) {
            const std::size_t len = table[i];
            if (size - body < len) {
                // Cut short: the decoder reads what there is, so that is the packet.
                if (packets == 1) packet.append(reinterpret_cast<const char*>(b + body), size - body);
                return packets == 1 ? packet : std::string();
            }
            if (packets == 1) packet.append(reinterpret_cast<const char*>(b + body), len);
            body += len;
            // A segment of 255 means more follows: a 600-byte packet is stored as 255, 255, 90,
            // and one of 510 bytes as 255, 255, 0.
            if (len < 255 && ++packets == 2) return packet;  // a short segment ends a packet
        }
        pos = body;
    }
    return {};
}

// The comment header gives the length of each text before the text, and
// the decoder trusts them: a damaged length makes it allocate gigabytes, or
// loop billions of times. Each must fit in what is left of the header.
bool VorbisCommentsFit(const unsigned char* b, std::size_t size) {
    const std::string packet = SecondOggPacket(b, size);
    if (packet.size() < 7 || packet.compare(0, 7, "\x03vorbis") != 0) return true;  // the decoder refuses it itself
    const auto* p = reinterpret_cast<const unsigned char*>(packet.data());
    std::size_t at = 7;
    // Steps over one text, a 4-byte length and that many bytes. It moves only after checking what
    // is left, so at never passes the end of the packet and the subtractions cannot wrap.
    auto text = [&]() {
        if (packet.size() - at < 4) return false;
        const std::uint32_t len = LittleEndian32(p + at);
        at += 4;
        if (packet.size() - at < len) return false;
        at += len;
        return true;
    };
    if (!text() || packet.size() - at < 4) return false;  // the vendor
    const std::uint32_t count = LittleEndian32(p + at);
    at += 4;
    // Each text takes at least its 4 length bytes, so 100 remaining bytes can hold 25 texts at
    // most. This also bounds the loop below.
    if (count > (packet.size() - at) / 4) return false;
    for (std::uint32_t i = 0; i < count; ++i)
        if (!text()) return false;
    return true;
}

std::shared_ptr<AudioClip> DecodeOgg(const unsigned char* b, std::size_t size, std::string& error) {
    // The decoder takes the size as an int, so a larger one must be refused before the cast.
    if (size > static_cast<std::size_t>(INT_MAX)) {
        error = "Ogg file is too large";
        return nullptr;
    }
    if (!VorbisCommentsFit(b, size)) {
        error = "not a readable Ogg Vorbis file (a comment is longer than its header)";
        return nullptr;
    }
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    const int frames = stb_vorbis_decode_memory(b, static_cast<int>(size), &channels, &rate, &pcm);
    // The decoder allocates the samples with malloc and the caller must free them. The guard does
    // so on every return below, and also when making the vector throws; freeing null does nothing.
    struct Free {
        short* p;
        ~Free() { std::free(p); }
    } guard{pcm};
    if (frames < 0 || !pcm) {
        error = "not a readable Ogg Vorbis file";
        return nullptr;
    }
    if ((channels != 1 && channels != 2) || rate <= 0) {
        error = "Ogg Vorbis with " + std::to_string(channels) + " channels is not supported (mono or stereo)";
        return nullptr;
    }
    // The decoder returns frames per channel, so the number of values is that times the channels.
    std::vector<float> out(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(pcm[i]) / 32768.0f;
    return std::make_shared<AudioClip>(std::move(out), channels, rate);
}

}  // namespace

// The frame count is computed from data_ and channels_, so both must stay declared before samples_
// in the class. A channel count other than 2 is taken as mono, and a frequency of zero or less
// becomes 44100, which keeps lengthSeconds from dividing by zero.
AudioClip::AudioClip(std::vector<float> samples, int channels, int frequency)
    : data_(std::move(samples)),
      channels_(channels == 2 ? 2 : 1),
      frequency_(frequency > 0 ? frequency : 44100),
      samples_(static_cast<int>(data_.size() / static_cast<std::size_t>(channels_))) {
    // Cuts an incomplete last frame: 7 stereo values become 3 frames, 6 values.
    data_.resize(static_cast<std::size_t>(samples_) * static_cast<std::size_t>(channels_));
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(const void* bytes, std::size_t size, std::string& error) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    // The size test comes first so that empty or tiny input is never compared past its end.
    if (size >= 4 && std::memcmp(b, "RIFF", 4) == 0) return DecodeWav(b, size, error);
    if (size >= 4 && std::memcmp(b, "OggS", 4) == 0) return DecodeOgg(b, size, error);
    error = "not a WAV or Ogg file";
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open '" + path + "'";
        return nullptr;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read '" + path + "'";
        return nullptr;
    }
    auto clip = FromBytes(bytes.data(), bytes.size(), error);
    // The path is added here because FromBytes does not know it.
    if (!clip) error = "'" + path + "': " + error;
    return clip;
}

}  // namespace dm
