# What ./play and ./check share. Sourced from the project's root.

step() { printf '\n\033[1m==> %s\033[0m\n' "$1"; }

fail() {
    printf '\n\033[1;31m%s\033[0m\n' "$1" >&2
    exit 1
}

# Installs what is missing of the named groups of packages.txt.
install_packages() {
    local package missing=() as_root=()
    command -v dpkg-query >/dev/null || {
        echo "This is not Debian: going on in the hope that the equivalents of packages.txt are installed."
        return
    }
    for package in $(awk -v groups=" $* " '/^\[/ { on = index(groups, " " substr($0, 2, length - 2) " "); next }
                                           on && NF && !/^#/' packages.txt); do
        [[ $(dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    step "Installing ${missing[*]}"
    local by_hand="Run this as root, then try again:
    apt-get update; apt-get install --no-install-recommends ${missing[*]}"
    if ((EUID != 0)); then
        command -v sudo >/dev/null || fail "Packages are missing, and there is no sudo to install them with. $by_hand"
        as_root=(sudo)
    fi
    # One source that cannot be reached, such as the installation disc, fails the update although the others have it all.
    "${as_root[@]}" apt-get update -q || echo "The package lists could not all be updated: trying with those there are."
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qy --no-install-recommends "${missing[@]}" ||
        fail "The packages could not be installed: see above. $by_hand"
}

# Configures the release build with the tests ON or OFF, then builds the named targets, or all.
build() {
    local tests=$1
    shift
    step "Configuring"
    cmake --preset release -DRINGRAIL_TESTS="$tests" --log-level=WARNING >/dev/null ||
        fail "CMake could not configure the build: see above."
    step "Building the programs and the content"
    cmake --build --preset release --parallel "$(nproc)" ${1:+--target "$@"} || fail "The build failed: see above."
}
