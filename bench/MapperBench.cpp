// The reply mapper on a 1,000-row list reply, beside Qt's own parse of the same bytes
// and beside that parse with the same fields read into the same models by hand.

#include "net/BaseModel.h"
#include "net/JsonModelMapper.h"
#include "platform/NumberText.h"

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <memory>

namespace {

using vantro::BaseModel;
using vantro::JsonModelMapper;

// The model both mappings fill. Coordinates are kept as text although the reply sends some of them
// as numbers, so the conversions have work to do.
class Row : public BaseModel {
public:
    QString bkId, name, mobile, goTime, fromAddr, toAddr, fromX, fromY, toX, toY;
    qint64 num = 0;
    double price = 0;
    bool isInCar = false;

    // Hands the visitor each key with a reference to its member, whose type tells the visitor what
    // to convert to. A field added here must be read in byHand() too, or the two benchmarks no
    // longer do the same work.
    template <class Visitor>
    void visitFields(Visitor &v)
    {
        BaseModel::visitFields(v);
        v("bkId", bkId);
        v("name", name);
        v("mobile", mobile);
        v("num", num);
        v("goTime", goTime);
        v("fromAddr", fromAddr);
        v("toAddr", toAddr);
        v("fromX", fromX);
        v("fromY", fromY);
        v("toX", toX);
        v("toY", toY);
        v("price", price);
    }
};

class RowList : public BaseModel {
public:
    QList<std::shared_ptr<Row>> data;

    template <class Visitor>
    void visitFields(Visitor &v)
    {
        BaseModel::visitFields(v);
        v("data", data);
    }
};

// Quoted and bare numbers are mixed on purpose of the conversions: num, price, fromX and fromY are
// strings, toX and toY are numbers. Row 7 gets bkId BK7, mobile 13800130007 and num "4".
QByteArray listReply(int rows)
{
    QByteArray json = R"({"success":true,"code":0,"msg":"","data":[)";
    for (int i = 0; i < rows; ++i) {
        if (i)
            json += ',';
        json += QStringLiteral(R"({"bkId":"BK%1","name":"乘客%1","mobile":"1380013%2","num":"%3",)"
                               R"("goTime":"20240115093000","fromAddr":"郑州市金水区花园路%1号","toAddr":"洛阳市西工区中州路",)"
                               R"("fromX":"34.7466","fromY":"113.625368","toX":34.6197,"toY":112.4540,"price":"45.5",)"
                               R"("status":1,"success":true})")
                    .arg(i)
                    .arg(i % 10000, 4, 10, QLatin1Char('0'))
                    .arg(1 + i % 4)
                    .toUtf8();
    }
    return json + "]}";
}

// Built once before main(), so making it is in no timing and all three benchmarks read the same
// bytes. The size checks below expect this row count.
const QByteArray reply = listReply(1000);

// The floor for byHand(), which begins with this same parse.
void BM_QJsonDocumentParse(benchmark::State &state)
{
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(reply);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * reply.size());
}
BENCHMARK(BM_QJsonDocumentParse)->Unit(benchmark::kMillisecond);

// The check stops a reply that failed to map, or mapped in part, from passing as a fast result.
void BM_MapperFromJson(benchmark::State &state)
{
    for (auto _ : state) {
        auto model = JsonModelMapper::fromJson<RowList>(reply);
        if (!model || model->data.size() != 1000)
            state.SkipWithError("the reply did not map");
        benchmark::DoNotOptimize(model);
    }
    state.SetBytesProcessed(state.iterations() * reply.size());
}
BENCHMARK(BM_MapperFromJson)->Unit(benchmark::kMillisecond);

// The mapper's conversions, written out for these fields alone.
QString text(const QJsonValue &value)
{
    // A string is taken as it is and a number becomes text, as for toX. A missing key yields an
    // undefined value, which is neither, and so ends as an empty string.
    return value.isString() ? value.toString() : value.isDouble() ? vantro::numberText(value.toDouble()) : QString();
}

qint64 integer(const QJsonValue &value)
{
    return value.isString() ? vantro::leadingInteger(value.toString()) : qint64(value.toDouble());
}

double number(const QJsonValue &value)
{
    return value.isString() ? vantro::leadingDouble(value.toString()) : value.toDouble();
}

// Read for the list and again for each row, since rows are BaseModels too. The rows carry status
// and success but no code or msg, which become 0 and empty.
void readEnvelope(const QJsonObject &object, BaseModel &model)
{
    model.code = integer(object.value(QLatin1String("code")));
    model.status = integer(object.value(QLatin1String("status")));
    model.success = object.value(QLatin1String("success")).toBool();
    model.msg = text(object.value(QLatin1String("msg")));
}

// Returns null unless the bytes parse to a JSON object. A missing data key would give an empty
// list instead, which the caller's size check catches.
std::shared_ptr<RowList> byHand(const QByteArray &bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return nullptr;
    const QJsonObject object = document.object();
    auto list = std::make_shared<RowList>();
    readEnvelope(object, *list);
    const QJsonArray rows = object.value(QLatin1String("data")).toArray();
    // One allocation up front, so growing the list doesn't count against the hand-written version.
    list->data.reserve(rows.size());
    for (const QJsonValue &value : rows) {
        const QJsonObject o = value.toObject();
        auto row = std::make_shared<Row>();
        readEnvelope(o, *row);
        row->bkId = text(o.value(QLatin1String("bkId")));
        row->name = text(o.value(QLatin1String("name")));
        row->mobile = text(o.value(QLatin1String("mobile")));
        row->num = integer(o.value(QLatin1String("num")));
        row->goTime = text(o.value(QLatin1String("goTime")));
        row->fromAddr = text(o.value(QLatin1String("fromAddr")));
        row->toAddr = text(o.value(QLatin1String("toAddr")));
        row->fromX = text(o.value(QLatin1String("fromX")));
        row->fromY = text(o.value(QLatin1String("fromY")));
        row->toX = text(o.value(QLatin1String("toX")));
        row->toY = text(o.value(QLatin1String("toY")));
        row->price = number(o.value(QLatin1String("price")));
        list->data.append(std::move(row));
    }
    return list;
}

// What this takes beyond the bare parse is the cost of reading the fields and of making and
// freeing the models.
void BM_HandMappedFromJson(benchmark::State &state)
{
    for (auto _ : state) {
        auto model = byHand(reply);
        if (!model || model->data.size() != 1000)
            state.SkipWithError("the reply did not map");
        benchmark::DoNotOptimize(model);
    }
    // Every benchmark here counts the same bytes per iteration, so their throughputs compare
    // directly.
    state.SetBytesProcessed(state.iterations() * reply.size());
}
BENCHMARK(BM_HandMappedFromJson)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
