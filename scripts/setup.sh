# Shared by run.sh and test.sh: installs what the build needs on Debian and
# configures the build folders.

KORVAL_PACKAGES=(build-essential cmake ninja-build pkg-config lld libgtest-dev libgmock-dev libbenchmark-dev
                 nlohmann-json3-dev qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev qt6-charts-dev qt6-websockets-dev qt6-httpserver-dev libfluidsynth-dev libqrencode-dev libxcb1-dev timgm6mb-soundfont libgl-dev fonts-dejavu-core fonts-dejavu-extra xvfb xauth
                 qt6-translations-l10n opus-tools fonttools python3-brotli pngquant node-qrcode-generator)
# The browser tests: Debian's Chromium driven by Selenium.
KORVAL_PACKAGES+=(chromium chromium-driver python3-selenium)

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

# korval_configure DIR BUILD_TYPE [CMAKE ARGS...]: configures DIR, and
# configures it again whenever the type or the options asked for change
# (KORVAL_WERROR=ON in the environment turns warnings into errors).
korval_configure() {
    local dir=$1 type=$2
    shift 2
    local args=(-G Ninja -DCMAKE_BUILD_TYPE="$type" -DKORVAL_WERROR="${KORVAL_WERROR:-OFF}" "$@")
    local stamp="$dir/korval-configure.args"
    if [ ! -f "$dir/build.ninja" ] || [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "${args[*]}" ]; then
        cmake -S . -B "$dir" "${args[@]}"
        printf '%s' "${args[*]}" > "$stamp"
    fi
}

# The two builds: build/ is the optimized game players run, build-check/ the
# test build with AddressSanitizer and UndefinedBehaviorSanitizer.
korval_configure_game() {
    korval_configure build RelWithDebInfo -DKORVAL_SANITIZE=OFF -DKORVAL_TESTS=OFF -DKORVAL_BENCH=ON
}
korval_configure_check() {
    korval_configure build-check Debug -DKORVAL_SANITIZE=ON -DKORVAL_TESTS=ON -DKORVAL_BENCH=OFF
}
