// What linked controls and item views learn from a dataset.
#include "db_fixture.h"

#include "platform/db/dataset_model.h"

namespace zavik::db::testing {
namespace {

class Controls : public DbTest {
 protected:
  // Counts each DataSource signal since the last reset. A dataChanged carrying a field counts
  // under fields, and one without a field counts under data.
  struct Counts {
    int state = 0, data = 0, fields = 0, dataSet = 0, scrolls = 0, updates = 0;
  };
  void listen(DataSource& source) {
    QObject::connect(&source, &DataSource::stateChanged, [this] { ++counts.state; });
    QObject::connect(&source, &DataSource::dataChanged, [this](Field* field) { ++(field ? counts.fields : counts.data); });
    QObject::connect(&source, &DataSource::dataSetChanged, [this] { ++counts.dataSet; });
    QObject::connect(&source, &DataSource::scrolled, [this] { ++counts.scrolls; });
    QObject::connect(&source, &DataSource::updateData, [this] { ++counts.updates; });
  }
  Counts counts;
};

TEST_F(Controls, ADataSourceTellsOfScrollsFieldChangesAndStates) {
  seedItems();
  auto q = itemQuery();
  DataSource source;
  source.SetDataSet(q.get());
  // Listening starts before Open, so the open's own state and dataset signals are counted.
  listen(source);
  q->Open();
  EXPECT_EQ(counts.state, 1);
  EXPECT_EQ(counts.dataSet, 1);
  q->Next();
  EXPECT_EQ(counts.scrolls, 1);
  counts = {};
  source.Edit();  // AutoEdit: a control starts editing
  EXPECT_EQ(q->State(), DataSetState::Edit);
  EXPECT_EQ(counts.state, 1);
  q->FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("NOVO"));
  EXPECT_EQ(counts.fields, 1);
  // before a post the controls write what they hold
  QObject::connect(&source, &DataSource::updateData,
                   [&] { q->FieldByName(QStringLiteral("OBS"))->SetAsString(QStringLiteral("DIGITADO")); });
  // Post emits updateData before it writes, so the value the handler sets is part of the posted
  // record.
  q->Post();
  EXPECT_EQ(counts.updates, 1);
  EXPECT_EQ(q->FieldByName(QStringLiteral("OBS"))->AsString(), QStringLiteral("DIGITADO"));

  counts = {};
  // While controls are disabled, moving through the records emits nothing. EnableControls then
  // sends a single dataSetChanged in place of the missed scrolls.
  q->DisableControls();
  for (q->First(); !q->Eof(); q->Next()) {
  }
  EXPECT_EQ(counts.scrolls + counts.dataSet + counts.data, 0);
  q->EnableControls();
  EXPECT_EQ(counts.dataSet, 1);
  EXPECT_EQ(counts.scrolls, 0);
}

TEST_F(Controls, TheItemModelShowsAndEditsTheRecords) {
  seedItems();
  auto q = itemQuery(QStringLiteral("select CODIGO, NOME, PRECO, ANEXO from ZAVIK_TESTE.ITEM"));
  DataSource source;
  source.SetDataSet(q.get());
  DataSetModel model(&source);
  EXPECT_EQ(model.rowCount(), 0);
  q->Open();
  q->FieldByName(QStringLiteral("PRECO"))->SetDisplayFormat(QStringLiteral("###,##0.00"));
  q->FieldByName(QStringLiteral("ANEXO"))->SetVisible(false);
  q->FieldByName(QStringLiteral("NOME"))->SetDisplayLabel(QStringLiteral("Nome"));
  // Closing and reopening checks that the format, visibility and label set on the fields survive,
  // since the model reads them from the fields.
  q->Close();
  q->Open();  // the fields keep what the screen set
  ASSERT_EQ(model.rowCount(), 3);
  // ANEXO is hidden, so only CODIGO, NOME and PRECO are columns.
  ASSERT_EQ(model.columnCount(), 3);
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
  // The display role applies ###,##0.00 with a decimal comma (3.5 becomes 3,50), while the edit
  // role returns the raw number.
  EXPECT_EQ(model.data(model.index(2, 2)).toString(), QStringLiteral("3,50"));
  EXPECT_EQ(model.data(model.index(2, 2), Qt::EditRole).toDouble(), 3.5);
  EXPECT_TRUE(model.data(model.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);

  int current = -1;
  QObject::connect(&model, &DataSetModel::currentRowChanged, [&](int row) { current = row; });
  // setData moves the dataset to row 1 and starts Edit, and the move is reported through
  // currentRowChanged.
  EXPECT_TRUE(model.setData(model.index(1, 1), QStringLiteral("ALTERADO")));
  EXPECT_EQ(current, 1);
  EXPECT_EQ(q->State(), DataSetState::Edit);
  EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("ALTERADO"));
  // Text that is not a number is refused for PRECO, and lastError names the field.
  EXPECT_FALSE(model.setData(model.index(1, 2), QStringLiteral("caro")));
  EXPECT_TRUE(model.lastError().contains(QStringLiteral("PRECO")));

  q->Post();
  q->Append();
  EXPECT_EQ(model.rowCount(), 4);  // the new record shows while it is inserted
  q->Cancel();
  EXPECT_EQ(model.rowCount(), 3);
  q->Close();
  EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
}  // namespace zavik::db::testing
