"""WAV files of the clip maker: 32-bit float for the tools in between,
16-bit PCM from the decoders."""

import struct


def write_wav(path, samples, rate=44100):
    data = struct.pack("<%df" % len(samples), *samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 3, 1, rate, rate * 4, 4, 32)
    header += b"data" + struct.pack("<I", len(data))
    with open(path, "wb") as f:
        f.write(header + data)


def read_wav(path):
    """Samples of a PCM16 or float32 WAV as mono floats (channels averaged), and its rate."""
    with open(path, "rb") as f:
        raw = f.read()
    if raw[:4] != b"RIFF" or raw[8:12] != b"WAVE":
        raise ValueError("%s is not a WAV file" % path)
    pos, fmt, fmt_body, data = 12, None, b"", None
    while pos + 8 <= len(raw):
        tag, size = raw[pos:pos + 4], struct.unpack("<I", raw[pos + 4:pos + 8])[0]
        body = raw[pos + 8:pos + 8 + size]
        if tag == b"fmt ":
            fmt, fmt_body = struct.unpack("<HHIIHH", body[:16]), body
        elif tag == b"data":
            data = body
        pos += 8 + size + (size & 1)
    code, channels, rate, _, _, bits = fmt
    if code == 0xFFFE:  # extensible: the sub-format follows
        code = struct.unpack("<H", fmt_body[24:26])[0]
    if code == 3 and bits == 32:
        values = struct.unpack("<%df" % (len(data) // 4), data[: len(data) // 4 * 4])
    elif code == 1 and bits == 16:
        values = [v / 32768.0 for v in struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])]
    else:
        raise ValueError("%s: unsupported WAV format %d/%d" % (path, code, bits))
    if channels == 1:
        return list(values), rate
    frames = len(values) // channels
    return [sum(values[i * channels:(i + 1) * channels]) / channels for i in range(frames)], rate
