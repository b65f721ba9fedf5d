# Sourced by the scripts, from the top of the tree: how a check whose tool is missing leaves itself out,
# with one line that says what and why, so that the rest of the tests still run.

# needtool CHECK TOOL PACKAGE: leave CHECK out unless TOOL is on the path.
needtool() {
    if ! command -v "$2" >/dev/null; then
        echo "$1: left out: $2 not found (Debian: $3)"
        exit 0
    fi
}

# needcheckout CHECK: leave CHECK out unless git can list this tree's own files, as a checkout's are.
needcheckout() {
    needtool "$1" git git
    if ! top=$(git rev-parse --show-toplevel 2>&1); then
        echo "$1: left out: git cannot list the tree's files: $(echo "$top" | head -n 1 | sed 's/^fatal: //')"
        exit 0
    fi
    if [ "$top" != "$(pwd -P)" ]; then
        echo "$1: left out: the tree is not a git checkout of its own (the nearest is $top)"
        exit 0
    fi
}

# configure CHECK cmake-arguments...: configure quietly, but print the lines that say what the build
# leaves out, as a plain configure would (none when CHECK is empty); on a failure, all of cmake's output.
configure() {
    check=$1
    shift
    if ! log=$(cmake "$@" 2>&1); then
        echo "$log" >&2
        exit 1
    fi
    [ -z "$check" ] || echo "$log" | sed -n "s/^-- \(.*left out.*\)/$check: \1/p"
}
