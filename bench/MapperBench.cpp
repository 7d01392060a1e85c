// The reply mapper on a 1,000-row list reply, beside Qt's own parse of the same bytes.

#include "net/BaseModel.h"
#include "net/JsonModelMapper.h"

#include <benchmark/benchmark.h>

#include <QJsonDocument>
#include <QList>

#include <memory>

namespace {

using vantro::BaseModel;
using vantro::JsonModelMapper;

class Row : public BaseModel {
public:
    QString bkId, name, mobile, goTime, fromAddr, toAddr, fromX, fromY, toX, toY;
    qint64 num = 0;
    double price = 0;
    bool isInCar = false;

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

const QByteArray reply = listReply(1000);

void BM_QJsonDocumentParse(benchmark::State &state)
{
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(reply);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * reply.size());
}
BENCHMARK(BM_QJsonDocumentParse)->Unit(benchmark::kMillisecond);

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

} // namespace

BENCHMARK_MAIN();
