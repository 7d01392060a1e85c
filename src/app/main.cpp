#include "app/ProgramLaunch.h"

int main(int argc, char **argv)
{
    return vantro::ProgramLaunch{}(argc, argv);
}
