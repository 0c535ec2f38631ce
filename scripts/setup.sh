# Shared by run.sh and test.sh: installs what the build needs on Debian and
# configures the build tree once.

KORVAL_PACKAGES=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
                 qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libfluidsynth-dev timgm6mb-soundfont libgl-dev fonts-dejavu-core xvfb xauth)

korval_setup() {
    local missing=()
    for p in "${KORVAL_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Run as root:"
        echo "  apt-get update && apt-get install -y ${missing[*]}"
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}

# korval_configure DIR BUILD_TYPE [CMAKE ARGS...]: configures DIR once.
korval_configure() {
    local dir=$1 type=$2
    shift 2
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
    fi
}
