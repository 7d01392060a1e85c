#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QList>
#include <QString>

#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace vantro {

// Maps JSON replies onto reply models.
//
// A reply model is a default-constructible class that names its fields to a
// visitor, its base class's first; the JSON key is the name given, exactly:
//
//     class OMClientListData : public BaseModel {
//     public:
//         QString bkId;
//         qint64 num = 0;
//         bool isInCar = false;             // set on the device; mapped when a reply carries it
//
//         template <class Visitor>
//         void visitFields(Visitor &v)
//         {
//             BaseModel::visitFields(v);
//             v("bkId", bkId);
//             v("num", num);
//             v("isInCar", isInCar);
//         }
//     };
//
//     class OMClientList : public BaseModel {
//     public:
//         QList<std::shared_ptr<OMClientListData>> data;    // a list of records names its element model
//
//         template <class Visitor>
//         void visitFields(Visitor &v)
//         {
//             BaseModel::visitFields(v);
//             v("data", data);
//         }
//     };
//
//     std::shared_ptr<OMClientList> list = JsonModelMapper::fromJson<OMClientList>(bytes);
//
// Field types: bool, int, qint64, float, double, QString, std::optional<int> and
// std::optional<qint64> (a number that can be shown as no value), std::shared_ptr<M>
// of a model M (a nested record), and QList<E> or std::vector<E> of any of these.
//
// Rules:
// - A missing key or a JSON null leaves the field at its empty value; extra keys
//   are ignored.
// - Integer fields take a number (a fraction is cut off: 12.9 -> 12), a text by its
//   leading decimal integer ("12.9" -> 12, "" and "abc" -> 0) or a flag (1 or 0).
// - A number beyond the field's range is no value, never a limit and never wrapped:
//   an optional field is emptied, any other keeps its value as for a missing key.
// - Floating-point fields take a number, a text by its leading decimal value, or a
//   flag (1 or 0); a float takes no value beyond its range either.
// - Text fields take a text, a number in its wire form (1.0 -> "1", 34.7466 ->
//   "34.7466"; net/NumberText.h) or a flag ("1" or "0").
// - Flags take true/false, a number (non-zero is true) or a text: "true" and "yes"
//   in any letter case are true, any other text is true when its leading integer
//   is non-zero.
// - A list field takes an array whose elements are mapped by these rules; a null
//   element of a list of records is skipped (rows are never null), of a list of
//   values it gives the empty value.
// - A record field takes an object.
// - An array or object where a value is expected, a value where a list or record
//   is expected, or such a mismatch anywhere inside, gives no model at all; so
//   does a text that is not JSON or whose top level is not an object.
class JsonModelMapper {
public:
    // Accepts any field; lets the concept below ask whether a class names its fields.
    struct AnyFieldVisitor {
        template <class T>
        void operator()(const char *, T &) {}
    };

    template <class M>
    static constexpr bool isModel = std::default_initializable<M>
        && requires(M &m, AnyFieldVisitor &v) { m.visitFields(v); };

    // A new model mapped from the reply bytes, or nullptr.
    template <class M>
        requires isModel<M>
    static std::shared_ptr<M> fromJson(const QByteArray &bytes)
    {
        QJsonObject object;
        if (!parseObject(bytes, object))
            return nullptr;
        return fromObject<M>(object);
    }

    // A new model mapped from a decoded JSON object, or nullptr.
    template <class M>
        requires isModel<M>
    static std::shared_ptr<M> fromObject(const QJsonObject &object)
    {
        auto model = std::make_shared<M>();
        FieldReader reader(object);
        model->visitFields(reader);
        return reader.ok() ? model : nullptr;
    }

    // One JSON value onto one field; false when it cannot convert. Null is the
    // caller's business (fields skip it).
    static bool read(const QJsonValue &value, bool &field);
    static bool read(const QJsonValue &value, int &field);
    static bool read(const QJsonValue &value, qint64 &field);
    static bool read(const QJsonValue &value, std::optional<int> &field);
    static bool read(const QJsonValue &value, std::optional<qint64> &field);
    static bool read(const QJsonValue &value, float &field);
    static bool read(const QJsonValue &value, double &field);
    static bool read(const QJsonValue &value, QString &field);

    template <class M>
        requires isModel<M>
    static bool read(const QJsonValue &value, std::shared_ptr<M> &field)
    {
        if (!value.isObject())
            return false;
        field = fromObject<M>(value.toObject());
        return field != nullptr;
    }

    template <class E>
    static bool read(const QJsonValue &value, QList<E> &field)
    {
        return readList(value, field);
    }

    template <class E>
    static bool read(const QJsonValue &value, std::vector<E> &field)
    {
        return readList(value, field);
    }

private:
    class FieldReader {
    public:
        explicit FieldReader(const QJsonObject &object) : m_object(object) {}

        template <class T>
        void operator()(const char *name, T &field)
        {
            if (!m_ok)
                return;
            const QJsonValue value = m_object.value(QLatin1String(name));
            if (value.isNull() || value.isUndefined())
                return;
            m_ok = JsonModelMapper::read(value, field);
        }

        bool ok() const { return m_ok; }

    private:
        const QJsonObject &m_object;
        bool m_ok = true;
    };

    template <class T>
    struct IsRecord : std::false_type {};
    template <class M>
    struct IsRecord<std::shared_ptr<M>> : std::true_type {};

    template <class List>
    static bool readList(const QJsonValue &value, List &field)
    {
        using E = typename List::value_type;
        if (!value.isArray())
            return false;
        const QJsonArray array = value.toArray();
        List list;
        list.reserve(array.size());
        for (const QJsonValue element : array) {
            if (element.isNull() || element.isUndefined()) {
                if constexpr (!IsRecord<E>::value)
                    list.push_back(E{});
                continue;
            }
            E item{};
            if (!read(element, item))
                return false;
            list.push_back(std::move(item));
        }
        field = std::move(list);
        return true;
    }

    static bool parseObject(const QByteArray &bytes, QJsonObject &object);
    // A whole number within [lowest, highest], or no value (std::nullopt) beyond it;
    // false when the value is no number at all.
    static bool readInteger(const QJsonValue &value, qint64 lowest, qint64 highest, std::optional<qint64> &result);
};

} // namespace vantro
