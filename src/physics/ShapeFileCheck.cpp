// SPDX-License-Identifier: GPL-3.0-or-later
#include "physics/ShapeFileCheck.h"

#include "platform/FilePath.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace vessa::physics {

namespace {

// Header: "BULLET", precision letter, pointer-size letter, endianness letter, three version digits.
constexpr std::size_t kHeaderSize = 12;
// Bullet's reader changed its handling of files older than this; the game never writes them.
constexpr int kOldestVersion = 276;
// Far above anything Bullet's own catalogue holds; a count beyond it is damage, not content.
constexpr std::int64_t kMaxCatalogueEntries = 1 << 16;
constexpr std::int64_t kMaxArrayLength = 1 << 20;

// Reads the file's integers in the file's byte order, refusing anything past the end.
class Reader {
public:
    Reader(const std::vector<char>& bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}

    bool fits(std::int64_t offset, std::int64_t length) const {
        return offset >= 0 && length >= 0 && offset + length <= static_cast<std::int64_t>(bytes_.size());
    }
    bool tagAt(std::int64_t offset, const char* tag) const {
        return fits(offset, 4) && std::memcmp(bytes_.data() + offset, tag, 4) == 0;
    }
    std::int64_t int32At(std::int64_t offset) const { return static_cast<std::int32_t>(unsignedAt(offset, 4)); }
    std::int64_t int16At(std::int64_t offset) const { return static_cast<std::int16_t>(unsignedAt(offset, 2)); }
    const char* at(std::int64_t offset) const { return bytes_.data() + offset; }
    std::int64_t size() const { return static_cast<std::int64_t>(bytes_.size()); }

private:
    std::uint32_t unsignedAt(std::int64_t offset, int width) const {
        std::uint32_t value = 0;
        for (int i = 0; i < width; ++i) {
            const auto byte = static_cast<std::uint8_t>(bytes_[static_cast<std::size_t>(offset + i)]);
            value |= static_cast<std::uint32_t>(byte) << (8 * (bigEndian_ ? width - 1 - i : i));
        }
        return value;
    }

    const std::vector<char>& bytes_;
    bool bigEndian_;
};

struct Chunk {
    std::int64_t structIndex;
    std::int64_t count;
    std::int64_t length;
};

// The type catalogue ("SDNA" block) as far as the check needs it.
struct Catalogue {
    std::vector<std::string> names;
    std::vector<std::string> types;
    std::vector<std::int64_t> typeLengths;
    std::vector<std::int64_t> structTypes;
    std::vector<std::vector<std::pair<std::int64_t, std::int64_t>>> structFields; // (type, name)
};

// Reads `count` zero-terminated strings from `offset`, all before `end`.
bool readStrings(const Reader& in, std::int64_t& offset, std::int64_t end, std::int64_t count,
                 std::vector<std::string>& out) {
    for (std::int64_t i = 0; i < count; ++i) {
        const char* start = in.at(offset);
        const void* nul = offset < end ? std::memchr(start, 0, static_cast<std::size_t>(end - offset)) : nullptr;
        if (!nul) {
            return false;
        }
        out.emplace_back(start, static_cast<const char*>(nul));
        offset += static_cast<std::int64_t>(out.back().size()) + 1;
    }
    return true;
}

std::int64_t alignedTo4(std::int64_t offset) {
    return (offset + 3) & ~std::int64_t{3};
}

// Reads a counted section: its tag, its count, checked against the section limit.
bool readCount(const Reader& in, std::int64_t& offset, std::int64_t end, const char* tag, std::int64_t& count) {
    if (offset + 8 > end || !in.tagAt(offset, tag)) {
        return false;
    }
    count = in.int32At(offset + 4);
    offset += 8;
    return count > 0 && count <= kMaxCatalogueEntries;
}

bool readCatalogue(const Reader& in, std::int64_t begin, std::int64_t length, Catalogue& dna) {
    const std::int64_t end = begin + length;
    if (length < 8 || !in.tagAt(begin, "SDNA")) {
        return false;
    }
    std::int64_t offset = begin + 4;
    std::int64_t count = 0;
    if (!readCount(in, offset, end, "NAME", count) || !readStrings(in, offset, end, count, dna.names)) {
        return false;
    }
    offset = alignedTo4(offset);
    if (!readCount(in, offset, end, "TYPE", count) || !readStrings(in, offset, end, count, dna.types)) {
        return false;
    }
    offset = alignedTo4(offset);
    const std::int64_t typeCount = count;
    if (offset + 4 + 2 * typeCount > end || !in.tagAt(offset, "TLEN")) {
        return false;
    }
    offset += 4;
    for (std::int64_t i = 0; i < typeCount; ++i, offset += 2) {
        dna.typeLengths.push_back(in.int16At(offset));
    }
    offset = alignedTo4(offset);
    if (!readCount(in, offset, end, "STRC", count)) {
        return false;
    }
    for (std::int64_t s = 0; s < count; ++s) {
        if (offset + 4 > end) {
            return false;
        }
        dna.structTypes.push_back(in.int16At(offset));
        const std::int64_t fieldCount = in.int16At(offset + 2);
        offset += 4;
        if (fieldCount <= 0 || offset + 4 * fieldCount > end) {
            return false;
        }
        dna.structFields.emplace_back();
        for (std::int64_t f = 0; f < fieldCount; ++f, offset += 4) {
            dna.structFields.back().emplace_back(in.int16At(offset), in.int16At(offset + 2));
        }
    }
    return true;
}

bool isPointerName(const std::string& name) {
    return (!name.empty() && name[0] == '*') || (name.size() > 1 && name[1] == '*');
}

// The element count of a field name such as "m_floats[4]" or "m_el[3][4]"; 0 when malformed.
std::int64_t arrayLength(const std::string& name) {
    std::int64_t length = 1;
    std::size_t open = name.find('[');
    while (open != std::string::npos) {
        const std::size_t close = name.find(']', open);
        if (close == std::string::npos || close == open + 1 || close - open > 8) {
            return 0;
        }
        std::int64_t dimension = 0;
        for (std::size_t i = open + 1; i < close; ++i) {
            if (name[i] < '0' || name[i] > '9') {
                return 0;
            }
            dimension = dimension * 10 + (name[i] - '0');
        }
        length *= dimension;
        if (length <= 0 || length > kMaxArrayLength) {
            return 0;
        }
        open = name.find('[', close);
    }
    return length;
}

// Each struct describes a type in range, and no type is described twice. Gives the struct of
// each type (-1 for none).
bool structsDescribeDistinctTypes(const Catalogue& dna, std::vector<std::int64_t>& structOfType) {
    const auto typeCount = static_cast<std::int64_t>(dna.types.size());
    structOfType.assign(dna.types.size(), -1);
    for (std::size_t s = 0; s < dna.structTypes.size(); ++s) {
        const std::int64_t type = dna.structTypes[s];
        if (type < 0 || type >= typeCount || structOfType[type] != -1) {
            return false;
        }
        structOfType[type] = static_cast<std::int64_t>(s);
    }
    return true;
}

// Every field's type and name in range, and every struct exactly as long as its fields.
bool structLengthsAddUp(const Catalogue& dna, std::int64_t pointerSize) {
    const auto typeCount = static_cast<std::int64_t>(dna.types.size());
    const auto nameCount = static_cast<std::int64_t>(dna.names.size());
    for (std::int64_t length : dna.typeLengths) {
        if (length < 0) {
            return false;
        }
    }
    for (std::size_t s = 0; s < dna.structTypes.size(); ++s) {
        std::int64_t sum = 0;
        for (const auto& [type, name] : dna.structFields[s]) {
            if (type < 0 || type >= typeCount || name < 0 || name >= nameCount) {
                return false;
            }
            const std::string& fieldName = dna.names[name];
            const std::int64_t elements = arrayLength(fieldName);
            if (fieldName.empty() || elements == 0) {
                return false;
            }
            sum += elements * (isPointerName(fieldName) ? pointerSize : dna.typeLengths[type]);
        }
        if (sum != dna.typeLengths[dna.structTypes[s]] || sum == 0) {
            return false;
        }
    }
    return true;
}

// Embedded (non-pointer) struct fields must form no cycle: the reader recurses through them.
bool noStructContainsItself(const Catalogue& dna, const std::vector<std::int64_t>& structOfType) {
    // Three colours: 0 unvisited, 1 on the current path, 2 done.
    std::vector<int> colour(dna.structTypes.size(), 0);
    std::vector<std::pair<std::size_t, std::size_t>> stack; // (struct, next field)
    for (std::size_t root = 0; root < dna.structTypes.size(); ++root) {
        if (colour[root] != 0) {
            continue;
        }
        stack.emplace_back(root, 0);
        colour[root] = 1;
        while (!stack.empty()) {
            auto& [s, field] = stack.back();
            if (field == dna.structFields[s].size()) {
                colour[s] = 2;
                stack.pop_back();
                continue;
            }
            const auto [type, name] = dna.structFields[s][field++];
            const std::int64_t embedded = structOfType[type];
            if (embedded < 0 || isPointerName(dna.names[name])) {
                continue;
            }
            if (colour[embedded] == 1) {
                return false;
            }
            if (colour[embedded] == 0) {
                colour[embedded] = 1;
                stack.emplace_back(static_cast<std::size_t>(embedded), 0);
            }
        }
    }
    return true;
}

// Every index in range, every struct exactly as long as its fields, no struct containing itself.
bool catalogueIsConsistent(const Catalogue& dna, std::int64_t pointerSize) {
    std::vector<std::int64_t> structOfType;
    return structsDescribeDistinctTypes(dna, structOfType) && structLengthsAddUp(dna, pointerSize) &&
           noStructContainsItself(dna, structOfType);
}

// How often `tag` occurs anywhere in the file: Bullet's reader finds its catalogue by searching
// the raw bytes, so a second occurrence anywhere would be taken instead of the real one.
int occurrences(const std::vector<char>& bytes, const char* tag) {
    const std::size_t length = std::strlen(tag);
    int found = 0;
    for (std::size_t i = 0; i + length <= bytes.size(); ++i) {
        if (std::memcmp(bytes.data() + i, tag, length) == 0) {
            ++found;
        }
    }
    return found;
}

} // namespace

bool readShapeFile(const std::string& nativePath, std::vector<char>& bytes) {
    std::ifstream in(vessa::platform::filePath(nativePath), std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

namespace {

// The header's promises: the tag, a known precision, pointer size and byte order, and a version
// the reader handles. Gives the pointer size and the byte order.
bool headerIsSound(const std::vector<char>& bytes, std::int64_t& pointerSize, bool& bigEndian) {
    if (bytes.size() < kHeaderSize || bytes.size() > static_cast<std::size_t>(INT32_MAX) ||
        std::memcmp(bytes.data(), "BULLET", 6) != 0) {
        return false;
    }
    const char precision = bytes[6];
    const char pointerLetter = bytes[7];
    const char endianLetter = bytes[8];
    if ((precision != 'f' && precision != 'd') || (pointerLetter != '-' && pointerLetter != '_') ||
        (endianLetter != 'v' && endianLetter != 'V')) {
        return false;
    }
    int version = 0;
    for (std::size_t i = 9; i < kHeaderSize; ++i) {
        if (bytes[i] < '0' || bytes[i] > '9') {
            return false;
        }
        version = version * 10 + (bytes[i] - '0');
    }
    pointerSize = pointerLetter == '-' ? 8 : 4;
    bigEndian = endianLetter == 'V';
    return version >= kOldestVersion;
}

// The chunks up to and including the catalogue, which must come last (before an end marker, if
// any). Only collision shapes and the arrays they point to belong in a shape file; any other
// record would make the importer build bodies or worlds of its own.
bool readChunks(const Reader& in, std::int64_t pointerSize, std::vector<Chunk>& chunks, Catalogue& dna) {
    // Chunk header: code, length, the writer's address of the data, struct index, element count.
    const std::int64_t chunkHeaderSize = 16 + pointerSize;
    std::int64_t offset = kHeaderSize;
    for (;;) {
        if (!in.fits(offset, chunkHeaderSize)) {
            return false; // ran off the end before the catalogue
        }
        const std::int64_t length = in.int32At(offset + 4);
        const std::int64_t data = offset + chunkHeaderSize;
        if (length < 0 || !in.fits(data, length)) {
            return false;
        }
        if (in.tagAt(offset, "DNA1")) {
            offset = data + length;
            return readCatalogue(in, data, length, dna) && (offset == in.size() || in.tagAt(offset, "ENDB"));
        }
        if (!in.tagAt(offset, "SHAP") && !in.tagAt(offset, "ARAY")) {
            return false;
        }
        chunks.push_back({in.int32At(offset + 8 + pointerSize), in.int32At(offset + 12 + pointerSize), length});
        offset = data + length;
    }
}

// Each chunk names a struct of the catalogue and holds as many elements as it claims.
bool chunksFitTheirStructs(const std::vector<Chunk>& chunks, const Catalogue& dna) {
    const auto structCount = static_cast<std::int64_t>(dna.structTypes.size());
    for (const Chunk& chunk : chunks) {
        if (chunk.structIndex < 0 || chunk.structIndex >= structCount || chunk.count <= 0) {
            return false;
        }
        const std::int64_t elementLength = dna.typeLengths[dna.structTypes[chunk.structIndex]];
        if (chunk.count > chunk.length / elementLength) {
            return false; // claims more elements than it holds
        }
    }
    return true;
}

} // namespace

bool isSoundShapeFile(const std::vector<char>& bytes) {
    std::int64_t pointerSize = 0;
    bool bigEndian = false;
    if (!headerIsSound(bytes, pointerSize, bigEndian)) {
        return false;
    }
    if (occurrences(bytes, "DNA1") != 1 || occurrences(bytes, "SDNANAME") != 1 || occurrences(bytes, "REND") != 0) {
        return false;
    }
    const Reader in(bytes, bigEndian);
    std::vector<Chunk> chunks;
    Catalogue dna;
    return readChunks(in, pointerSize, chunks, dna) && catalogueIsConsistent(dna, pointerSize) &&
           chunksFitTheirStructs(chunks, dna) && !chunks.empty();
}

} // namespace vessa::physics
