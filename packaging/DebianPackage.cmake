# SPDX-License-Identifier: MIT
# The Debian package that cpack builds from the install rules: plakora_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plakora)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Plakora developers")
set(CPACK_PACKAGE_CONTACT
    "Plakora developers <maintainers@users.noreply.c-seed-1f767a47.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "payment-collection posters that carry your QR code")
# Lines of at most 79 characters: dpkg shows them indented by one space.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Plakora makes the posters a shop puts up at its tills so that customers can pay"
  "by scanning a QR code. Load the poster picture that carries your payment QR"
  "code, choose one of five devices and type an amount: the window shows the"
  "poster with the device number and the amount in its header, saves it as a"
  "JPEG named after them in a folder on the desktop, and checks that its QR code"
  "still scans."
  ""
  "The program speaks Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the programs link are found by dpkg-shlibdeps. What they load at run time is
# not: the Chinese faces, and Qt's WebP and TIFF readers (the xcb platform plugin and the JPEG,
# GIF and ICO readers come with libqt6gui6). Qt's own Chinese texts are built in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, qt6-image-formats-plugins")

include(CPack)
