#pragma once

#include "net/BaseModel.h"

#include <QString>

namespace vantro {

// One entry of the help menu: a topic, an entry below it, or (at the article level)
// the article itself, whose content is then its HTML.
class OMHelpMenuData : public BaseModel {
public:
    QString content;        // the title, or the article's HTML
    qint64 id = 0;          // sent back to fetch what lies below it
    qint64 level = 0;
    qint64 ord = 0;         // entries keep the service's order, never this one
    qint64 parentId = 0;
    qint64 type = 0;

    template <class Visitor>
    void visitFields(Visitor &v)
    {
        BaseModel::visitFields(v);
        v("content", content);
        v("id", id);
        v("level", level);
        v("ord", ord);
        v("parentId", parentId);
        v("type", type);
    }
};

} // namespace vantro
