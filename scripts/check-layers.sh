#!/usr/bin/env bash
# Keeps the layers' direction: a layer includes and links only the layers below it.
# Run by `make test`; prints each offending line and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A below=(
  [kernel]=""
  [controls]="kernel"
  [graph]="kernel controls"
  [props]="kernel controls graph"
  [logic]="kernel controls graph props"
  [pack]="kernel controls graph props"
  [services]="kernel controls graph props"
  [registry]="kernel controls graph props logic pack services"
  [app]="kernel controls graph props logic pack services registry"
  [cli]="kernel controls graph props logic pack services registry"
)

allowed() { # layer, used layer
  [[ "$1" == "$2" ]] && return 0
  [[ " ${below[$1]} " == *" $2 "* ]]
}

bad=0
for dir in src/* tests/*; do
  layer=$(basename "$dir")
  [[ -v "below[$layer]" ]] || continue
  while IFS= read -r hit; do
    used=${hit#*#include \"}
    used=${used%%/*}
    [[ -v "below[$used]" ]] || continue
    if ! allowed "$layer" "$used"; then
      echo "layer $layer includes $used: $hit"
      bad=1
    fi
  done < <(grep -rn '#include "[a-z]*/' "$dir" --include='*.h' --include='*.cpp' || true)
done

for cmake in src/*/CMakeLists.txt; do
  layer=$(basename "$(dirname "$cmake")")
  [[ -v "below[$layer]" ]] || continue
  for used in $(sed -n '/target_link_libraries/,/)/p' "$cmake" | tr -s ' ()\t' '\n'); do
    [[ -v "below[$used]" ]] || continue
    if ! allowed "$layer" "$used"; then
      echo "layer $layer links $used: $cmake"
      bad=1
    fi
  done
done

if [[ $bad -ne 0 ]]; then
  echo "check-layers: a layer reaches an upper one" >&2
  exit 1
fi
echo "check-layers: OK"
