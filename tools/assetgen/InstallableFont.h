// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// The game's font: a copy of an OpenType font whose embedding permissions (the OS/2 table's
// fsType) say "installable", with the table and file checksums made right again. The font
// TeX Gyre Heros comes with bits that restrict embedding; its licence allows the change, and
// Debian's checks want a font a package installs to allow installing. Also writes, beside it,
// the notice of the change the licence asks for.
bool writeInstallableFont(const std::string& source, const std::string& target, const std::string& notice);
