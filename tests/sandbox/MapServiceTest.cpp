#include "sandbox/MapService.h"
#include "sandbox/StandIn.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <string>

using sandbox::MapService;

namespace {

// The stand-in map service over loopback HTTP, as any client of the API sees it.
class SandboxMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        map.mount(standIn);
        ASSERT_TRUE(standIn.start());
    }

    struct Answer {
        // Stays 0 when no reply came, which matches none of the statuses the tests expect.
        int status = 0;
        QJsonObject body;
    };

    Answer get(const std::string &target)
    {
        httplib::Client http("127.0.0.1", standIn.port());
        const auto reply = http.Get(target);
        if (!reply)
            return {};
        // A body that is not a JSON object becomes an empty one, so a missing field and an
        // unreadable reply look alike to the tests.
        return {reply->status, QJsonDocument::fromJson(QByteArray::fromStdString(reply->body)).object()};
    }

    static QStringList namesOf(const QJsonObject &body)
    {
        QStringList names;
        for (const QJsonValue &hit : body.value("hits").toArray())
            names << hit.toObject().value("name").toString();
        return names;
    }

    sandbox::StandIn standIn;
    MapService map;
};

TEST_F(SandboxMap, GeocodingNamesThePlacesNearThePointNearestFirst)
{
    // The lists are compared whole, so order and length count too. A point far from all the places
    // is still answered with 200, just without hits.
    struct Case { const char *point; QStringList names; } cases[] = {
        {"34.7725,113.6810", {"花园路农业路口", "紫荆山公园", "河南博物院", "二七广场", "郑州站"}},     // the sample pick-up
        {"34.7792,114.3380", {"开封站", "龙亭公园", "清明上河园"}},                                    // its destination
        {"34.68,112.45", {"洛阳站", "丽景门", "洛阳龙门站", "龙门石窟", "白马寺"}},
        {"39.9042,116.4074", {}},                                                                      // far from all
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.point);
        const Answer answer = get(std::string("/map/geocode?reverse=true&point=") + c.point + "&locale=zh");
        ASSERT_EQ(answer.status, 200);
        EXPECT_EQ(namesOf(answer.body), c.names);
    }
    const QJsonObject first = get("/map/geocode?reverse=true&point=34.7725,113.681").body.value("hits")[0].toObject();
    // The request names the exact spot of the first place, so the nearest hit has to lie on it.
    EXPECT_EQ(first.value("point").toObject(), (QJsonObject{{"lat", 34.7725}, {"lng", 113.681}}));
}

TEST_F(SandboxMap, ARouteGoesInThreeStraightStepsAndArrives)
{
    // The directions follow from the two ends. From 34.7466,113.6253 to 34.7725,113.681 both
    // latitude and longitude grow, so the outer steps go east and the middle one north; swapping
    // the ends turns all three round. The third case has a falling latitude, so its middle step
    // goes south, and it lies elsewhere, so the road names differ.
    struct Case { const char *query; QStringList texts; double from[2], to[2]; } cases[] = {
        {"point=34.7466,113.6253&point=34.7725,113.681",
         {"沿金水路向东行驶", "沿花园路向北行驶", "沿农业路向东行驶", "到达目的地"}, {34.7466, 113.6253}, {34.7725, 113.681}},
        {"point=34.7725,113.681&point=34.7466,113.6253",
         {"沿金水路向西行驶", "沿花园路向南行驶", "沿农业路向西行驶", "到达目的地"}, {34.7725, 113.681}, {34.7466, 113.6253}},
        {"point=34.68,112.45&point=34.5935,112.459",
         {"沿中州路向东行驶", "沿王城大道向南行驶", "沿开元大道向东行驶", "到达目的地"}, {34.68, 112.45}, {34.5935, 112.459}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query);
        const Answer answer =
            get(std::string("/map/route?") + c.query + "&profile=car&instructions=true&points_encoded=false&locale=zh_CN");
        ASSERT_EQ(answer.status, 200);
        const QJsonObject path = answer.body.value("paths")[0].toObject();
        const QJsonArray points = path.value("points").toObject().value("coordinates").toArray();
        const QJsonArray instructions = path.value("instructions").toArray();
        // Neighbouring steps share their corner point. With 5 points a step, three steps would
        // give 3 * 4 + 1 = 13 points, not 15.
        ASSERT_EQ(points.size(), 3 * (MapService::pointsPerStep - 1) + 1);
        // Longitude first.
        EXPECT_EQ(points.first().toArray(), (QJsonArray{c.from[1], c.from[0]}));
        EXPECT_EQ(points.last().toArray(), (QJsonArray{c.to[1], c.to[0]}));

        QStringList texts;
        int expectedFrom = 0;
        double sum = 0;
        for (const QJsonValue &value : instructions) {
            const QJsonObject instruction = value.toObject();
            texts << instruction.value("text").toString();
            const int from = instruction.value("interval")[0].toInt(), to = instruction.value("interval")[1].toInt();
            EXPECT_EQ(from, expectedFrom);      // each step begins where the one before ended
            // Adds up the segments between the step's points. The arrival begins and ends at the
            // same index, so the loop does not run and the sum stays 0.
            double metres = 0;
            for (int i = from; i < to; ++i) {
                const QJsonArray p = points[i].toArray(), q = points[i + 1].toArray();
                // Points are stored longitude first but distanceMeters takes latitude first, hence
                // index 1 before index 0.
                metres += MapService::distanceMeters(p[1].toDouble(), p[0].toDouble(), q[1].toDouble(), q[0].toDouble());
            }
            EXPECT_NEAR(instruction.value("distance").toDouble(), metres, 0.05);
            sum += instruction.value("distance").toDouble();
            expectedFrom = to;
        }
        EXPECT_EQ(texts, c.texts);
        // The last step must end on the last point, so together with the check on each start no
        // part of the line is left out.
        EXPECT_EQ(expectedFrom, points.size() - 1);
        EXPECT_EQ(instructions.last()["interval"].toArray(), (QJsonArray{expectedFrom, expectedFrom}));
        EXPECT_EQ(instructions.last()["distance"].toDouble(), 0.0);
        EXPECT_NEAR(path.value("distance").toDouble(), sum, 0.05);
        // Going round the corners has to be longer than the straight line between the two ends.
        EXPECT_GT(sum, MapService::distanceMeters(c.from[0], c.from[1], c.to[0], c.to[1]));
    }
}

TEST_F(SandboxMap, ARequestThatDoesNotFitIsRefusedWithAMessage)
{
    // A request that does not fit gets 400 and an unknown path 404, both with a message. In the
    // third row 95 is a number but no possible latitude, so parsing alone is not enough.
    struct Case { std::string target; int status; } cases[] = {
        {"/map/geocode?point=34.7,113.6", 400},                         // only reverse geocoding
        {"/map/geocode?reverse=true&point=north,east", 400},
        {"/map/geocode?reverse=true&point=95,113.6", 400},
        {"/map/geocode?reverse=true", 400},
        {"/map/route?point=34.7,113.6&points_encoded=false", 400},      // one point
        {"/map/route?point=34.7,113.6&point=34.8,113.7&point=34.9,113.8&points_encoded=false", 400},
        {"/map/route?point=34.7,113.6&point=34.8,113.7&profile=bike&points_encoded=false", 400},
        {"/map/route?point=34.7,113.6&point=34.8,113.7", 400},          // encoded points are not offered
        {"/map/isochrone?point=34.7,113.6", 404},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        const Answer answer = get(c.target);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_FALSE(answer.body.value("message").toString().isEmpty());
    }
}

TEST_F(SandboxMap, WithAKeySetOnlyRequestsCarryingItAreAnswered)
{
    const std::string geocode = "/map/geocode?reverse=true&point=34.7725,113.681";
    EXPECT_EQ(get(geocode).status, 200);
    EXPECT_EQ(get(geocode + "&key=anything").status, 200);      // no key set: any

    // The key holds an ampersand and a space on purpose of the check below: in the query they are
    // written %26 and %20, and the service must compare the decoded value. A bare & would end the
    // parameter after "k".
    map.setAccessKey("k&y 1");
    EXPECT_EQ(get(geocode).status, 401);
    EXPECT_EQ(get(geocode + "&key=other").status, 401);
    EXPECT_EQ(get(geocode + "&key=k%26y%201").status, 200);
    // The key guards routes as well as geocoding; this request would fit otherwise.
    EXPECT_EQ(get("/map/route?point=34.7,113.6&point=34.8,113.7&points_encoded=false").status, 401);
}

} // namespace
