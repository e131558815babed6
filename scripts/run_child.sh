# Sourced by run.sh. Runs the command as a child, so that a SIGINT or SIGTERM sent to the script
# reaches it too and it stops cleanly; sets `status` to its exit status.
run_child() {
  set +e
  "$@" &
  local child=$!
  trap 'kill -INT "$child" 2>/dev/null' INT
  trap 'kill -TERM "$child" 2>/dev/null' TERM
  while :; do
    wait "$child"
    status=$?
    kill -0 "$child" 2>/dev/null || break
  done
  trap - INT TERM
  set -e
}
