#include "store/engine/textpool.h"

#include <QStringList>

#include <gtest/gtest.h>

// Texts interned in one go get the ids that they get one at a time: new ones
// in order of arrival, repeats and the empty text the ids they already have,
// across the table's growth.
TEST(TextPool, InternedInOneGoGetTheIdsOfOneAtATime)
{
    QStringList texts;
    for (int i = 0; i < 200; ++i)
        texts << QStringLiteral("BG%1").arg(i * 7 % 150) << QString() << QStringLiteral("Š%1").arg(i % 3);
    std::vector<QStringView> views(texts.begin(), texts.end());

    TextPool oneAtATime;
    oneAtATime.intern(u"already there");
    std::vector<TextPool::Id> expected;
    for (const QStringView text : views)
        expected.push_back(oneAtATime.intern(text));

    TextPool inOneGo;
    inOneGo.intern(u"already there");
    std::vector<TextPool::Id> ids(views.size());
    inOneGo.intern(views, ids.data());

    EXPECT_EQ(ids, expected);
    ASSERT_EQ(inOneGo.size(), oneAtATime.size());
    for (TextPool::Id id = 0; id < inOneGo.size(); ++id)
        EXPECT_EQ(inOneGo.view(id), oneAtATime.view(id)) << id;
}
