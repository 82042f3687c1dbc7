/*
 * The base class parses the text before the member takes it by move.
 */
#include "app/model/module/ServiceReply.h"

namespace zel {

ServiceReply::ServiceReply(QString text) : JsonReader(JsonReader::parse(text)), m_text(std::move(text)) {}

} // namespace zel
