/*
 * Builds the text through FormatComposite, which does not rescan arguments, so braces in them stay
 * literal.
 */
#include "common/log/Message.h"

#include "common/log/CompositeFormat.h"

namespace Brimlow::Utils {

std::string Message::ToString() const {
    return FormatComposite("[{0}] {1} : {2}", {Engine::LogTypeName(Type), Condition, StackTrace}).value_or("");
}

}  // namespace Brimlow::Utils
