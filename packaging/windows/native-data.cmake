# SPDX-License-Identifier: GPL-3.0-or-later
# Copies the files a native build generated (FROM, its data folder) into a cross build's data
# folder (TO), then marks them taken. The shaders are the sources' own, which the cross build
# copies itself: they stay out, so that a changed shader is never overwritten by an older one.
file(COPY ${FROM}/ DESTINATION ${TO} PATTERN shaders EXCLUDE PATTERN .assets.stamp EXCLUDE)
file(TOUCH ${TO}/.assets.stamp)
