# Sourced by the scripts that take the README's pictures, with their arguments: from
# the repository's root it builds the game, and sets repo (the repository), out (the
# picture folder: the first argument, else docs/) and work (a temporary folder removed
# when the script ends).
cd "$(dirname "${BASH_SOURCE[0]}")/.."
repo=$(pwd)
out=${1:-docs}
mkdir -p "$out"
out=$(cd "$out" && pwd)

cmake --preset default >/dev/null
cmake --build --preset default --target tangle-span

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
