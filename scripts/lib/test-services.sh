# Sourced by test.sh and demo.sh: starts what the tests need and stops it on exit.
start_test_services() {
    :
}
