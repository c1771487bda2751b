# Sourced by run.sh and test.sh: the one list of Debian packages the project needs,
# and the function that installs whichever of them are missing.

# Enough to build and start the program.
TARVELO_BUILD_PACKAGES=(
    build-essential cmake ninja-build
    qt6-base-dev qt6-svg-dev libgl-dev
    # Qt's Wayland platform: native windows on Wayland desktops (X11 needs nothing more).
    qt6-wayland
)

# The compositors and the screen reader of the Wayland and screen-reader scenarios, which run
# outside the package build (ctest labels wayland and screen-reader, debian/tests).
TARVELO_DESKTOP_PACKAGES=(
    # Wayland end to end: a headless compositor.
    weston
    # Wayland's clipboard and primary selection with real keys: sway (weston has no primary
    # selection) on a private X server, and wl-clipboard to set and read both.
    sway wl-clipboard
    # GNOME's and KDE's compositors, headless: mutter (driven through its remote-desktop
    # session with python3-gi) and KWin (its fake-input protocol reached through
    # libwayland-client).
    mutter kwin-wayland python3-gi libwayland-client0
    # A real screen reader, run headless with its speech logged.
    orca
)

# Further packages for the test suite, the fuzzer, the end-to-end tests and the benchmarks.
TARVELO_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-dev
    # The dev preset links its many window tests with lld, in a fraction of ld's time.
    lld
    xvfb xauth openbox xdotool xclip x11-utils x11-xserver-utils locales fonts-dejavu-core
    desktop-file-utils appstream binutils-mingw-w64-x86-64
    libxcb-damage0-dev libxcb-xtest0-dev
    man-db python3
    # The end-to-end scenarios' driver reads X windows with python3-xlib.
    python3-xlib
    # A private session bus, the accessibility bus and its Python client.
    dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0 procps
    "${TARVELO_DESKTOP_PACKAGES[@]}"
)

# The Debian package stage of the tests: building the package and checking it.
TARVELO_PACKAGE_PACKAGES=(
    dpkg-dev debhelper lintian
)

# The stages for other Debian releases (tests/releases/): their minimal roots.
TARVELO_RELEASE_PACKAGES=(
    debootstrap
)

# tests/e2e/make_screenshots.sh: the pictures in README.md.
TARVELO_SCREENSHOT_PACKAGES=(
    imagemagick
)

# The Windows cross build (tools/windows/build.sh): the mingw-w64 compilers with the posix
# thread model, GoogleTest's source, dpkg-source for Qt's source package, NSIS, and Wine to run
# the icon writer during the build.
TARVELO_WINDOWS_BUILD_PACKAGES=(
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    googletest dpkg-dev zip nsis qt6-base-dev-tools wine wine64
)

# Running the Windows build's tests under Wine in an X server.
TARVELO_WINDOWS_TEST_PACKAGES=(
    fonts-wine fonts-dejavu-core python3-pefile python3-pil unzip
    xvfb xauth openbox xdotool xclip x11-utils python3-xlib
)

# as_root COMMAND...: runs the command as root, directly or through sudo; fails when neither can.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "This needs root, and sudo is not available: $*" >&2
        return 1
    fi
}

# install_missing PACKAGE...: installs those not yet installed, as root or through sudo.
install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    if ! command -v apt-get >/dev/null 2>&1; then
        echo "This machine has no apt-get. Please install these Debian packages (or your system's equivalents):" >&2
        echo "  ${missing[*]}" >&2
        return 1
    fi
    echo "Installing: ${missing[*]}"
    # Wait for another apt or dpkg run (an update timer, a second build) instead of failing.
    local wait_for_lock=(-o DPkg::Lock::Timeout=600)
    as_root env DEBIAN_FRONTEND=noninteractive apt-get "${wait_for_lock[@]}" update -qq </dev/null
    as_root env DEBIAN_FRONTEND=noninteractive apt-get "${wait_for_lock[@]}" install -y -qq \
        "${missing[@]}" </dev/null
}
