/*
 * Hands the command line to runApplication and returns its exit code.
 */
#include "app/ui/application.h"

int main(int argc, char *argv[])
{
    return pv::runApplication(argc, argv);
}
