#include "app/ui/RunProgram.h"

int main(int argc, char* argv[])
{
    return RunProgram(argc, argv);
}
