#include "updater/forms/VXConvertMain.h"

int main(int argc, char** argv) {
    return VXConvertMain(argc, argv);
}
