#pragma once

#include "mvc/Facade.h"

#include <memory>

namespace zel {

// The application's one publish-subscribe hub. Every notification but the study clock's two names
// is written to the log before it is delivered.
class ZelFacade : public mvc::Facade {
    struct Token;

public:
    explicit ZelFacade(const Token&);

    // The run's facade, made (and installed as the framework's instance) on first use; after a
    // test has reset the framework a fresh one is made.
    static ZelFacade& gi();

    void sendNotification(const QString& name, std::any body = {}, const QString& type = {}) override;
};

} // namespace zel
