#include "lsp/JsonRpc.h"

#include "lsp/JsonText.h"

namespace rpc {

std::optional<Incoming> ParseMessage(std::string_view body, json& error) {
    if (NestsDeeperThan(body, kDeepestMessage)) {
        error = ErrorResponse(nullptr, kInvalidRequest,
                              "the message nests deeper than " + std::to_string(kDeepestMessage) + " levels");
        return std::nullopt;
    }
    const std::optional<std::string> mended = WithoutLoneSurrogates(body);
    const std::string_view text = mended ? std::string_view(*mended) : body;
    json message = json::parse(text.begin(), text.end(), nullptr, false);
    if (message.is_discarded()) {
        error = ErrorResponse(nullptr, kParseError, "the message is not JSON");
        return std::nullopt;
    }
    const json* id = nullptr;
    if (message.is_object()) {
        const auto found = message.find("id");
        if (found != message.end() && (found->is_number_integer() || found->is_string())) id = &*found;
    }
    auto invalid = [&](std::string_view why) {
        error = ErrorResponse(id ? *id : json(nullptr), kInvalidRequest, why);
        return std::nullopt;
    };
    if (!message.is_object()) return invalid("a message must be a JSON object");
    const auto version = message.find("jsonrpc");
    if (version == message.end() || *version != "2.0") return invalid("not JSON-RPC 2.0");
    if (message.contains("id") && !id) return invalid("an id must be a number or a string");

    Incoming in;
    const auto method = message.find("method");
    if (method == message.end()) {
        if (!id || (!message.contains("result") && !message.contains("error")))
            return invalid("neither a request, a notification nor a response");
        in.kind = Incoming::Kind::Response;
        in.id = *id;
        return in;
    }
    if (!method->is_string()) return invalid("the method must be a string");
    in.method = method->get<std::string>();
    const auto params = message.find("params");
    // Null is what some clients (eglot) send for a request that takes none.
    if (params != message.end() && !params->is_null()) {
        if (!params->is_object() && !params->is_array()) return invalid("params must be an object or an array");
        in.params = *params;
    }
    in.kind = id ? Incoming::Kind::Request : Incoming::Kind::Notification;
    if (id) in.id = *id;
    return in;
}

std::optional<json> CancelledId(std::string_view body) noexcept {
    try {
        json error;
        const std::optional<Incoming> message = ParseMessage(body, error);
        if (!message || message->kind != Incoming::Kind::Notification || message->method != "$/cancelRequest" ||
            !message->params.is_object())
            return std::nullopt;
        const auto id = message->params.find("id");
        if (id == message->params.end() || (!id->is_number_integer() && !id->is_string())) return std::nullopt;
        return *id;
    } catch (...) {
        return std::nullopt;  // out of memory: the cancel is seen when the server handles it
    }
}

json Response(const json& id, json result) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

json ErrorResponse(const json& id, int code, std::string_view message) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", std::string(message)}}}};
}

json Notification(std::string_view method, json params) {
    return {{"jsonrpc", "2.0"}, {"method", std::string(method)}, {"params", std::move(params)}};
}

json Request(const json& id, std::string_view method, json params) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"method", std::string(method)}, {"params", std::move(params)}};
}

std::string Serialize(const json& message) {
    return message.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace rpc
