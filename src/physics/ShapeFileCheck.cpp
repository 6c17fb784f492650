#include "physics/ShapeFileCheck.h"

#include <cstring>
#include <fstream>
#include <iterator>

bool readShapeFile(const std::string& nativePath, std::vector<char>& bytes) {
    std::ifstream in(nativePath, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool isSoundShapeFile(const std::vector<char>& bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "BULLET", 6) == 0;
}
