#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release
if [[ -x "$root/build/app/vixdida" ]]; then
  exec "$root/build/app/vixdida" "$@"
fi
exec "$root/build/cli/vixdida-cli" "$@"
