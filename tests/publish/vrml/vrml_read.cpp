// Reads VRML files with a second, independent reader: answers 0 when every file parses into a
// scene, else 1 naming the first that does not. Usage: vrml_read FILE...
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdio>

int main(int argc, char** argv) {
    SoDB::init();
    for (int i = 1; i < argc; ++i) {
        SoInput input;
        if (!input.openFile(argv[i])) {
            std::fprintf(stderr, "vrml_read: cannot open %s\n", argv[i]);
            return 1;
        }
        SoSeparator* root = SoDB::readAll(&input);
        if (root == nullptr) {
            std::fprintf(stderr, "vrml_read: %s does not parse\n", argv[i]);
            return 1;
        }
        root->ref();
        root->unref();
    }
    return 0;
}
