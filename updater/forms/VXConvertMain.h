#pragma once

#include <QString>
#include <memory>

class TFormVXUpdateMain;

namespace vx::os {
class InstanceGuard;
}

// The updater program as main() starts it: one instance per user, the terms at every start, then
// the main window.
class VXConvertProgram {
public:
    struct Options {
        QString programFolder;        // empty: the program folder of the running program
        QString instanceFolder;       // empty: the user's runtime folder
        int activationWaitMs = 3000;  // how long a second start waits for the first to answer
    };
    VXConvertProgram();
    explicit VXConvertProgram(Options options);
    ~VXConvertProgram();
    VXConvertProgram(const VXConvertProgram&) = delete;
    VXConvertProgram& operator=(const VXConvertProgram&) = delete;

    // True when the main window is shown and the program is to run its event loop; false when
    // it ends at once (a second start, or the terms declined).
    bool start();
    TFormVXUpdateMain* mainForm() const { return form_.get(); }

private:
    Options options_;
    std::unique_ptr<vx::os::InstanceGuard> guard_;
    std::unique_ptr<TFormVXUpdateMain> form_;
};

// main() of VXConvert.
int VXConvertMain(int argc, char** argv);
