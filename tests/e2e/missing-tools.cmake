# SPDX-License-Identifier: GPL-3.0-or-later
# Stands in for an end-to-end scenario when programs it calls are not installed.
message(FATAL_ERROR "End-to-end test not run: missing ${MISSING}. "
                    "scripts/setup installs them (scripts/packages.txt lists their packages) "
                    "and configures the build again.")
