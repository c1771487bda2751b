#!/usr/bin/env bash
# build-qt.sh: prints the folder of Qt for 64-bit Windows (its CMAKE_PREFIX_PATH), building it
# first from Debian's qt6-base source when the cache does not hold it yet. Progress goes to
# stderr; stdout is the one line with the folder, so callers can write
#     qt_prefix=$(tools/windows/build-qt.sh)
#
# The cache is $TARVELO_CACHE_DIR, by default ${XDG_CACHE_HOME:-$HOME/.cache}/tarvelo, outside any
# clone so that every build on the machine reuses it. Each Qt sits in a folder named by the Qt
# version and a digest of the settings and toolchain that built it: changing either builds anew.
# TARVELO_QT_JOBS sets the build's parallel jobs (default: every core).
#
# Beside Qt, the folder keeps what the package hands on with Qt's DLLs: source-package/ holds
# Debian's source package files and the exact configure options (the Corresponding Source of the
# LGPL libraries), notices/ the licence texts, debian/copyright and the attribution records of
# the third-party code Qt compiles in. It runs on trixie (tools/windows/trixie_root.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/dependencies.sh
install_missing "${TARVELO_BUILD_PACKAGES[@]}" "${TARVELO_WINDOWS_BUILD_PACKAGES[@]}" >&2

toolchain=$PWD/cmake/toolchains/mingw-w64-x86_64.cmake
# Qt's own tools (moc, rcc, uic) run on this machine: Debian's Qt of the same version provides
# them, so the source is taken at the exact version of the installed qt6-base-dev.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
host_cmake_dir=$(dirname "$(dpkg-query -L qt6-base-dev | grep -m1 '/cmake/Qt6/Qt6Config.cmake$')")
host_cmake_dir=$(dirname "$host_cmake_dir")
qt_settings=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir"
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    # Sources compiled in batches, each batch one compiler run: a third less CPU time for the
    # same code, which keeps a cold build on two cores within CI's time.
    -DQT_UNITY_BUILD=ON
    # Debian's source leaves out src/3rdparty/wintab, which tablet events need.
    -DFEATURE_tabletevent=OFF
    # OpenGL stays on: the Windows platform plugin does not compile without it.
    # Modules and plugins the program does not use, left out to save build time: nothing that
    # ships is built without them, and the zip's list of DLLs stays as it is.
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    # The Direct2D platform plugin, which compiles the Windows plugin's sources a second time
    # (Direct2D itself stays: the DirectWrite font database uses it).
    -DFEATURE_direct2d1_1=OFF
    # Image format plugins: the program reads only PNG, which is built into Qt Gui.
    -DFEATURE_gif=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_ico=OFF
    # The folder that holds the unpacked source and the build folder is named in no file the
    # DLLs carry, so that they are the same wherever they are built.
    "-DCMAKE_C_FLAGS=-ffile-prefix-map=@DIR@/="
    "-DCMAKE_CXX_FLAGS=-ffile-prefix-map=@DIR@/="
    # Qt's own list of what it holds, with versions (licenses/ in the package carries it).
    -DQT_GENERATE_SBOM=ON
)
compiler_version=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
# The key holds every input of the recipe: the settings (with @DIR@ as written), the compiler,
# the toolchain file and how the time stamps are set. Changing one builds anew.
time_stamps="SOURCE_DATE_EPOCH from debian/changelog"
digest=$(printf '%s\n' "${qt_settings[@]}" "$compiler_version" "$time_stamps" |
    cat - "$toolchain" | sha256sum | cut -c1-12)

cache_dir=${TARVELO_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvelo}
prefix=$cache_dir/qt-${qt_version%%+*}-windows-x86_64-$digest
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache_dir"
# One build at a time: a second caller waits, then finds the finished Qt.
exec 9>"$cache_dir/.qt-build.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

echo "build-qt.sh: building Qt $qt_version for Windows into $prefix" >&2
work=$(mktemp -d "$cache_dir/.qt-work.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A private source list for this one download: the machine's apt configuration, lists and
# caches stay as they are.
# Checked against Debian's archive key, as the machine's own lists are.
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
cat >"$apt_dir/sources.list" <<SOURCES
deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename main
deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $codename-security main
SOURCES
apt_options=(
    -o Dir::Etc::SourceList="$apt_dir/sources.list"
    -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$apt_dir/lists"
    -o Dir::Cache="$apt_dir/cache"
    -o APT::Sandbox::User=root
)
apt-get "${apt_options[@]}" update -qq </dev/null >&2
mkdir "$work/package"
(cd "$work/package" && apt-get "${apt_options[@]}" source -qq "qt6-base=$qt_version" </dev/null >&2)
source_dir=$(find "$work/package" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
# Time stamps that the tools write (the PE header's among them) are those of the source.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -STimestamp)
export SOURCE_DATE_EPOCH

cmake -S "$source_dir" -B "$work/package/build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${qt_settings[@]//@DIR@/$work/package}" >&2
cmake --build "$work/package/build" -j "${TARVELO_QT_JOBS:-$(nproc)}" >&2
rm -rf "$prefix"
cmake --install "$work/package/build" >&2

mkdir -p "$prefix/source-package" "$prefix/recipe" "$prefix/notices/attributions"
find "$work/package" -mindepth 1 -maxdepth 1 -type f -exec cp {} "$prefix/source-package/" \;
# What built it, for the recipe that goes with the source (tools/windows/qt_source.py).
printf '%s\n' "${qt_settings[@]}" >"$prefix/recipe/settings"
echo "$compiler_version" >"$prefix/recipe/compiler-version"
dpkg-query -W -f='${Version}\n' g++-mingw-w64-x86-64-posix >"$prefix/recipe/compiler-package"
dpkg-query -W -f='${Version}\n' binutils-mingw-w64-x86-64 >"$prefix/recipe/binutils-package"
echo "$qt_version" >"$prefix/recipe/host-qt"
echo "$SOURCE_DATE_EPOCH" >"$prefix/recipe/source-date-epoch"
cp "$toolchain" "$prefix/recipe/"
cp -r "$source_dir/LICENSES" "$prefix/notices/"
echo "$qt_version" >"$prefix/notices/version"
cp "$source_dir/debian/copyright" "$prefix/notices/debian-copyright"
# Each attribution record as NAME.json, beside it in NAME/ the licence files the record names.
/usr/bin/python3 - "$source_dir/src" "$prefix/notices/attributions" <<'RECORDS'
import json, shutil, sys
from pathlib import Path
source, target = Path(sys.argv[1]), Path(sys.argv[2])
for record in sorted(source.rglob("qt_attribution.json")):
    name = str(record.parent.relative_to(source)).replace("/", "-")
    shutil.copy(record, target / f"{name}.json")
    # Some records break strings across lines, which only a lenient reader takes.
    entries = json.loads(record.read_text(), strict=False)
    for entry in entries if isinstance(entries, list) else [entries]:
        files = entry.get("LicenseFiles", [entry["LicenseFile"]] if "LicenseFile" in entry else [])
        for file in files:
            if not (record.parent / file).is_file():
                print(f"build-qt.sh: {record} names {file}, which is not there", file=sys.stderr)
                continue
            (target / name).mkdir(exist_ok=True)
            shutil.copy(record.parent / file, target / name / Path(file).name)
RECORDS
# Qt's SBOM, when its build wrote one.
if [ -d "$prefix/sbom" ]; then
    cp -r "$prefix/sbom" "$prefix/notices/sbom"
fi
# Written last: a build cut short leaves no folder that looks finished.
touch "$prefix/.complete"
echo "$prefix"
