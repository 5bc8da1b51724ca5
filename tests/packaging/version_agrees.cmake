# SPDX-License-Identifier: MIT
# Fails when a file that carries the version names another one than
# project(Curvata VERSION ...). Run by CTest with the values filled in.
set(failures "")

file(STRINGS "${CHANGELOG}" first LIMIT_COUNT 1)
if(NOT first MATCHES "^curvata \\(([^)]+)\\) ")
  string(APPEND failures "debian/changelog: first line is not an entry: ${first}\n")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  string(APPEND failures "debian/changelog names ${CMAKE_MATCH_1}, the project ${VERSION}\n")
endif()

file(READ "${METAINFO}" metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]+)\" date=\"([^\"]+)\"")
  string(APPEND failures "metainfo: no <release version=... date=...>\n")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION OR NOT CMAKE_MATCH_2 STREQUAL RELEASE_DATE)
  string(APPEND failures
    "metainfo's newest release is ${CMAKE_MATCH_1} of ${CMAKE_MATCH_2}, the project ${VERSION} of ${RELEASE_DATE}\n")
endif()

file(STRINGS "${MANPAGE}" th REGEX "^\\.TH ")
if(NOT th MATCHES "^\\.TH CURVATA 1 \"([^\"]+)\" \"Curvata ([^\"]+)\"")
  string(APPEND failures "man page: no .TH line with a version: ${th}\n")
elseif(NOT CMAKE_MATCH_2 STREQUAL VERSION)
  string(APPEND failures "man page names ${CMAKE_MATCH_2}, the project ${VERSION}\n")
endif()

if(failures)
  message(FATAL_ERROR "version numbers disagree:\n${failures}")
endif()
message(STATUS "version ${VERSION} agrees in debian/changelog, metainfo and man page")
