#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
  CLI::App app{"Tessgrid, a 9x9 block puzzle"};
  CLI11_PARSE(app, argc, argv);
  return 0;
}
