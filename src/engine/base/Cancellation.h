#pragma once

#include <exception>
#include <memory>

namespace velmora {

/// Thrown by a wait that was cancelled. A task that lets it escape just ends, without a log line.
struct OperationCanceled : std::exception {
    const char* what() const noexcept override { return "the operation was cancelled"; }
};

/// The default token is never cancelled.
class CancellationToken {
public:
    bool IsCancellationRequested() const { return _cancelled && *_cancelled; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceled();
    }

private:
    friend class CancellationSource;
    std::shared_ptr<const bool> _cancelled;
};

/// Copies share their state.
class CancellationSource {
public:
    CancellationToken Token() const {
        CancellationToken token;
        token._cancelled = _cancelled;
        return token;
    }
    void Cancel() { *_cancelled = true; }
    bool IsCancellationRequested() const { return *_cancelled; }

    /// Cancels the tokens given out so far and answers a fresh one.
    CancellationToken Renew() {
        Cancel();
        _cancelled = std::make_shared<bool>(false);
        return Token();
    }

private:
    std::shared_ptr<bool> _cancelled = std::make_shared<bool>(false);
};

}  // namespace velmora
