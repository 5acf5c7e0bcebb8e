/*
 * Hands the command line and the standard streams to the application and returns its result as the
 * exit code.
 */
#include <iostream>

#include "app/application.h"

int main(int argc, char** argv) {
    return app::RunApplication(argc, argv, std::cout, std::cerr);
}
