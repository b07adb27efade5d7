#pragma once
// ScopedPathStyle: the path style that the document host answers while it lives;
// everything else the host answers stays the program's.

#include "model/DocumentHost.h"

namespace modelyard {

class ScopedPathStyle final : public DocumentHost {
public:
    explicit ScopedPathStyle(std::int32_t style) : previous_(documentHost()), style_(style)
    {
        installDocumentHost(this);
    }
    ~ScopedPathStyle() override { installDocumentHost(&previous_); }
    ScopedPathStyle(const ScopedPathStyle&) = delete;
    ScopedPathStyle& operator=(const ScopedPathStyle&) = delete;

    const TypeMappingList& defaultTypeMappings() override { return previous_.defaultTypeMappings(); }
    void forgetDocument(DocumentBase* document) override { previous_.forgetDocument(document); }
    std::int32_t pathStyle() override { return style_; }

private:
    DocumentHost& previous_;
    std::int32_t style_;
};

}  // namespace modelyard
