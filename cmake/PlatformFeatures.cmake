# SPDX-License-Identifier: MIT
# Every difference between the systems the code builds for, in one place: the calls one system
# has and another lacks are looked for here, not guessed from the system's name, and
# platform_features.h (target plakora::platform_features) says which exist.
include(CheckSymbolExists)

set(CMAKE_REQUIRED_DEFINITIONS -D_GNU_SOURCE)
# Linux: one flush per file system for a batch of posters.
check_symbol_exists(syncfs unistd.h PLAKORA_HAVE_SYNCFS)
# Linux: transparent huge pages for large decoded pictures.
check_symbol_exists(MADV_HUGEPAGE sys/mman.h PLAKORA_HAVE_HUGE_PAGE_HINT)
# glibc: the heap's tuning for plakora-batch.
check_symbol_exists(M_MMAP_THRESHOLD malloc.h PLAKORA_HAVE_MALLOPT)
check_symbol_exists(isatty unistd.h PLAKORA_HAVE_ISATTY)
# Windows: the console takes UTF-16 whatever its code page, and the command line comes as
# UTF-16 too; argv holds only what the ANSI code page can say.
check_symbol_exists(WriteConsoleW windows.h PLAKORA_HAVE_WIDE_CONSOLE)
check_symbol_exists(CommandLineToArgvW "windows.h;shellapi.h" PLAKORA_HAVE_WIDE_COMMAND_LINE)
# Windows: a bitmap on the clipboard, read undecoded (Qt decodes it before any size check).
check_symbol_exists(GetClipboardData windows.h PLAKORA_HAVE_CLIPBOARD_DIB)
# Windows: a file another program has open cannot be replaced until it lets go.
check_symbol_exists(CreateFileW windows.h PLAKORA_HAVE_SHARE_MODES)
unset(CMAKE_REQUIRED_DEFINITIONS)

# The hinting a screen at 100 % gives the window's texts, kept at every display scale: above
# 100 % Qt would hint less (Windows: DirectWrite instead of GDI) and the posters would change.
# GDI hints fully; Debian's fontconfig hints lightly (hintslight).
if(WIN32)
  set(PLAKORA_TEXT_HINTING PreferFullHinting)
else()
  set(PLAKORA_TEXT_HINTING PreferVerticalHinting)
endif()

# The Qt platform plugin of plakora-batch, which shows no window. A static Windows Qt carries
# the windows plugin only; it needs no display there and draws text with the window's own font
# engine, so the batch posters match the window's byte for byte.
if(WIN32)
  set(PLAKORA_HEADLESS_QPA windows)
else()
  set(PLAKORA_HEADLESS_QPA offscreen)
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/platform_features.h.in
               ${PROJECT_BINARY_DIR}/include/plakora_platform_features/platform_features.h)
add_library(plakora_platform_features INTERFACE)
add_library(plakora::platform_features ALIAS plakora_platform_features)
target_include_directories(plakora_platform_features
                           INTERFACE ${PROJECT_BINARY_DIR}/include/plakora_platform_features)
