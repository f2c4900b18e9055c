/*
 * Sets the flag before publishing, so a subscriber calling Dispose again returns at once, and then
 * completes the stream.
 */
#include "common/modules/Contract.h"

namespace Quillon::Common {

void Contract<void>::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _disposedSubject.OnNext(Engine::Rx::Unit{});
    _disposedSubject.OnCompleted();
}

}  // namespace Quillon::Common
