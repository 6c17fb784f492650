// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoredPicture.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace quendra::test {

namespace {

// FreeImage's byte order within a pixel, for our red, green, blue and alpha.
constexpr int kChannelOffset[4] = {FI_RGBA_RED, FI_RGBA_GREEN, FI_RGBA_BLUE, FI_RGBA_ALPHA};
// The drawn picture shows this dimmed in the difference picture, so the differing pixels stand out.
constexpr int kDimmedShare = 4;

fs::path storedPath(const std::string& name) {
    return fs::path(QUENDRA_TEST_PICTURES) / (name + ".png");
}
fs::path failurePath(const std::string& name, const char* kind) {
    return fs::path(QUENDRA_PICTURE_DIFFERENCES) / (name + "-" + kind + ".png");
}

// Byte index of a pixel's first channel in rows packed without padding: in an RGB picture 10 wide,
// pixel (2, 1) starts at (1 * 10 + 2) * 3 = 36. The casts come before the multiplication, so it is
// not done in int. x and y must lie inside the picture.
std::size_t pixelAt(const Picture& p, int x, int y) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) *
           static_cast<std::size_t>(p.channels);
}

// The drawn picture dimmed, with every pixel that differs from the expected one in full magenta.
Picture differencePicture(const Picture& expected, const Picture& drawn) {
    // Both pictures must have the same size and channels, because the expected one is read at the
    // drawn one's offsets; expectStoredPicture asserts this before it gets here.
    Picture shown = drawn;
    for (std::size_t i = 0; i < shown.pixels.size(); i += static_cast<std::size_t>(shown.channels)) {
        // All channels count, so a pixel that differs only in alpha is marked too.
        const bool differs = !std::equal(drawn.pixels.begin() + static_cast<long>(i),
                                         drawn.pixels.begin() + static_cast<long>(i) + shown.channels,
                                         expected.pixels.begin() + static_cast<long>(i));
        for (int c = 0; c < 3; ++c) {
            unsigned char& value = shown.pixels[i + static_cast<std::size_t>(c)];
            // Channel 1 is green, so a differing pixel becomes 255, 0, 255. A matching value is
            // divided by 4 (200 becomes 50) and never exceeds 63, so it cannot be mistaken for a
            // mark.
            value = differs ? (c == 1 ? 0 : 255) : static_cast<unsigned char>(value / kDimmedShare);
        }
        // Made opaque, or a mark on a transparent pixel would not show in a viewer.
        if (shown.channels == 4) {
            shown.pixels[i + 3] = 255;
        }
    }
    return shown;
}

// One line for the update script's list of changed pictures.
void noteUpdate(const std::string& name, const std::string& what) {
    fs::create_directories(QUENDRA_PICTURE_DIFFERENCES);
    // Appending lets the notes of several pictures gather in one list.
    std::ofstream(fs::path(QUENDRA_PICTURE_DIFFERENCES) / "updated.txt", std::ios::app) << name << ": " << what << "\n";
}

void storePicture(const std::string& name, const Picture& drawn) {
    const Picture old = loadPicture(storedPath(name).string());
    // A missing file loads as a 0 by 0 picture, which fails this test against a drawn picture with
    // pixels and ends up noted as "new". compare may run only when the sizes agree.
    if (old.sameSize(drawn)) {
        const int changed = compare(old, drawn).count;
        // Returning here leaves the stored file untouched when no pixel changed.
        if (changed == 0) {
            noteUpdate(name, "unchanged");
            return;
        }
        noteUpdate(name, std::to_string(changed) + " pixels changed");
    } else {
        noteUpdate(name, old.pixels.empty() ? "new" : "new size");
    }
    ASSERT_TRUE(savePicture(storedPath(name).string(), drawn)) << "could not write " << storedPath(name);
}

} // namespace

Picture readPicture(int width, int height, int channels, GLenum buffer) {
    Picture p{width, height, channels, {}};
    p.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                    static_cast<std::size_t>(channels));
    glReadBuffer(buffer);
    // With OpenGL's default alignment of 4, a row of 5 RGB pixels would take 16 bytes instead of
    // 15, and the read would overrun the tightly sized buffer. This setting and the read buffer
    // stay changed after the call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, channels == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, p.pixels.data());
    return p;
}

PictureDifference compare(const Picture& expected, const Picture& drawn) {
    PictureDifference d;
    // The box starts inside out, so the first differing pixel sets all four sides: in a picture
    // 800 wide, a lone difference at x 5 gives left min(800, 5) = 5 and right max(-1, 5) = 5. With
    // no difference it stays empty and only count is meaningful.
    d.left = drawn.width;
    d.bottom = drawn.height;
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            const std::size_t at = pixelAt(drawn, x, y);
            int worst = 0;
            for (int c = 0; c < drawn.channels; ++c) {
                const std::size_t i = at + static_cast<std::size_t>(c);
                // The bytes are promoted to int, so the difference may be negative before abs. A
                // pixel counts once, by its worst channel: differences of 3, 10 and 0 give 10.
                worst = std::max(worst, std::abs(expected.pixels[i] - drawn.pixels[i]));
            }
            if (worst > 0) {
                ++d.count;
                d.largest = std::max(d.largest, worst);
                d.left = std::min(d.left, x);
                d.right = std::max(d.right, x);
                d.bottom = std::min(d.bottom, y);
                d.top = std::max(d.top, y);
            }
        }
    }
    return d;
}

bool savePicture(const std::string& path, const Picture& picture) {
    FIBITMAP* bitmap = FreeImage_Allocate(picture.width, picture.height, picture.channels * 8);
    if (!bitmap) {
        return false;
    }
    // FreeImage keeps its rows bottom first too.
    for (int y = 0; y < picture.height; ++y) {
        // Fetched anew for each row, because FreeImage pads its rows to a multiple of 4 bytes
        // while Picture does not.
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* p = &picture.pixels[pixelAt(picture, x, y)];
            for (int c = 0; c < picture.channels; ++c) {
                row[x * picture.channels + kChannelOffset[c]] = p[c];
            }
        }
    }
    const bool saved = FreeImage_Save(FIF_PNG, bitmap, path.c_str(), PNG_Z_BEST_COMPRESSION) != 0;
    FreeImage_Unload(bitmap);
    return saved;
}

Picture loadPicture(const std::string& path) {
    Picture picture;
    FIBITMAP* bitmap = FreeImage_Load(FIF_PNG, path.c_str(), 0);
    if (!bitmap) {
        return picture;
    }
    const unsigned bits = FreeImage_GetBPP(bitmap);
    // Other depths, such as 8-bit grey or palette pictures, leave pixels empty, which callers
    // treat the same as a file that did not load.
    if (bits == 24 || bits == 32) {
        picture.width = static_cast<int>(FreeImage_GetWidth(bitmap));
        picture.height = static_cast<int>(FreeImage_GetHeight(bitmap));
        picture.channels = static_cast<int>(bits / 8);
        picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) *
                              static_cast<std::size_t>(picture.channels));
        for (int y = 0; y < picture.height; ++y) {
            const BYTE* row = FreeImage_GetScanLine(bitmap, y);
            for (int x = 0; x < picture.width; ++x) {
                unsigned char* p = &picture.pixels[pixelAt(picture, x, y)];
                for (int c = 0; c < picture.channels; ++c) {
                    // The reverse of the copy in savePicture, so a saved picture loads with the
                    // same channel order and the same bottom-first rows.
                    p[c] = row[x * picture.channels + kChannelOffset[c]];
                }
            }
        }
    }
    FreeImage_Unload(bitmap);
    return picture;
}

void expectStoredPicture(const std::string& name, const Picture& drawn) {
    // Only the variable's presence counts, so a value of 0 also stores. Nothing is compared as a
    // pass or fail in this mode; the test fails only if the file cannot be written.
    if (std::getenv("QUENDRA_WRITE_PICTURES")) {
        storePicture(name, drawn);
        return;
    }
    const Picture expected = loadPicture(storedPath(name).string());
    // Checked before the size, so that a missing picture gets its own message. These assertions
    // return from this function only; the calling test runs on.
    ASSERT_FALSE(expected.pixels.empty())
        << "no stored picture " << storedPath(name) << " (tests/gl/update-pictures stores it)";
    ASSERT_TRUE(expected.sameSize(drawn))
        << name << ": the stored picture is " << expected.width << "x" << expected.height << " with "
        << expected.channels << " channels, the drawn one " << drawn.width << "x" << drawn.height << " with "
        << drawn.channels;
    const PictureDifference d = compare(expected, drawn);
    if (d.count == 0) {
        return;
    }
    // Saving a picture does not create folders, so this must come before the three files are
    // written.
    fs::create_directories(QUENDRA_PICTURE_DIFFERENCES);
    savePicture(failurePath(name, "expected").string(), expected);
    savePicture(failurePath(name, "drawn").string(), drawn);
    savePicture(failurePath(name, "difference").string(), differencePicture(expected, drawn));
    // The box in the picture files' own terms: rows counted from the top.
    ADD_FAILURE() << name << ": " << d.count << " pixels differ, within x " << d.left << " to " << d.right << " and y "
                  << drawn.height - 1 - d.top << " to " << drawn.height - 1 - d.bottom
                  << " (from the top left), by up to " << d.largest << " in a channel; the pictures are in "
                  << failurePath(name, "*");
}

} // namespace quendra::test
