#pragma once

#include "app/model/flow/Flow.h"
#include "app/model/vo/WordCardData.h"

#include <QString>

namespace zeltest {

// The engine's choice of template held to one type, so that a card is asked by the template a test
// or a gallery state names.
class FixedTypeFlow : public zel::Flow {
public:
    explicit FixedTypeFlow(QString type) : m_type(std::move(type)) {}
    QString getComponentType(zel::WordCardData&, const QString&) override { return m_type; }

private:
    QString m_type;
};

} // namespace zeltest
