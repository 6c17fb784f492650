// SPDX-License-Identifier: GPL-3.0-or-later
// The formats this FreeImage leaves out, registered by name alone in the plugin list's order, so
// that every FREE_IMAGE_FORMAT keeps its number. With no validate, load or save function, none of
// them ever claims a file.
#include "FreeImage.h"
#include "Plugin.h"

#define QUENDRA_NAMED_FORMAT(ID, NAME)                                                                                 \
    static const char* DLL_CALLCONV Format##ID() {                                                                     \
        return NAME;                                                                                                   \
    }                                                                                                                  \
    void DLL_CALLCONV Init##ID(Plugin* plugin, int) {                                                                  \
        plugin->format_proc = Format##ID;                                                                              \
    }

QUENDRA_NAMED_FORMAT(BMP, "BMP")
QUENDRA_NAMED_FORMAT(ICO, "ICO")
QUENDRA_NAMED_FORMAT(JNG, "JNG")
QUENDRA_NAMED_FORMAT(KOALA, "KOALA")
QUENDRA_NAMED_FORMAT(IFF, "IFF")
QUENDRA_NAMED_FORMAT(MNG, "MNG")
QUENDRA_NAMED_FORMAT(PCD, "PCD")
QUENDRA_NAMED_FORMAT(PCX, "PCX")
QUENDRA_NAMED_FORMAT(RAS, "RAS")
QUENDRA_NAMED_FORMAT(TARGA, "TARGA")
QUENDRA_NAMED_FORMAT(TIFF, "TIFF")
QUENDRA_NAMED_FORMAT(WBMP, "WBMP")
QUENDRA_NAMED_FORMAT(PSD, "PSD")
QUENDRA_NAMED_FORMAT(CUT, "CUT")
QUENDRA_NAMED_FORMAT(XBM, "XBM")
QUENDRA_NAMED_FORMAT(XPM, "XPM")
QUENDRA_NAMED_FORMAT(DDS, "DDS")
QUENDRA_NAMED_FORMAT(GIF, "GIF")
QUENDRA_NAMED_FORMAT(HDR, "HDR")
QUENDRA_NAMED_FORMAT(G3, "G3")
QUENDRA_NAMED_FORMAT(SGI, "SGI")
QUENDRA_NAMED_FORMAT(EXR, "EXR")
QUENDRA_NAMED_FORMAT(J2K, "J2K")
QUENDRA_NAMED_FORMAT(JP2, "JP2")
QUENDRA_NAMED_FORMAT(PFM, "PFM")
QUENDRA_NAMED_FORMAT(PICT, "PICT")
QUENDRA_NAMED_FORMAT(RAW, "RAW")
QUENDRA_NAMED_FORMAT(WEBP, "WEBP")
QUENDRA_NAMED_FORMAT(JXR, "JPEG-XR")

// The PNM family: the plugin list gives each its name, so the plugin adds nothing.
void DLL_CALLCONV InitPNM(Plugin*, int) {}
