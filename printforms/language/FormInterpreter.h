/*
 * Owns the parts of the form language and gives each of them access to the others and to the one
 * shared state.
 */
#pragma once

#include "printforms/language/AreaRunner.h"
#include "printforms/language/CommandTable.h"
#include "printforms/language/FormState.h"
#include "printforms/language/LineDecoder.h"
#include "printforms/language/LineRunner.h"
#include "printforms/language/PageFlow.h"

namespace vx::printforms {

// The form language's interpreter over one state: its parts call each other through it.
class FormInterpreter {
public:
    // The parts receive a reference to an object still under construction. CommandTable already
    // calls state() in its constructor, so state_ must stay declared first.
    explicit FormInterpreter(FormState& state)
        : state_(state), page_(*this), decoder_(*this), commands_(*this), lines_(*this),
          areas_(*this) {}
    // A copied part would still refer to the interpreter it came from.
    FormInterpreter(const FormInterpreter&) = delete;
    FormInterpreter& operator=(const FormInterpreter&) = delete;

    FormState& state() { return state_; }
    PageFlow& page() { return page_; }
    LineDecoder& decoder() { return decoder_; }
    CommandTable& commands() { return commands_; }
    LineRunner& lines() { return lines_; }
    AreaRunner& areas() { return areas_; }

private:
    FormState& state_;
    PageFlow page_;
    LineDecoder decoder_;
    CommandTable commands_;
    LineRunner lines_;
    AreaRunner areas_;
};

}  // namespace vx::printforms
