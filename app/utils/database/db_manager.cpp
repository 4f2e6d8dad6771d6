/*
 * Stores the signed-in user and the trading accounts in SQLite and mirrors a few login values into
 * the shared preferences. Statements go through the file-local run(), on the connection that
 * database() opens when first needed and keeps; initDB() brings the tables to the current version
 * before handing that connection out. Records become column names and values through SqlColumns,
 * and rows come back as records through JSON. saveUser() ties these together: preferences first,
 * then the listed accounts, then the user's row.
 */
#include "utils/database/db_manager.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include "platform/get.h"
#include "platform/standard_paths.h"
// The login records live with the other server records in services/bean/;
// the database stores them as they are, so it reaches up a layer for them.
#include "services/bean/mobile_login_info.h"
#include "services/bean/resp_email_login.h"
#include "services/bean/user_account_info.h"
#include "utils/database/sql_columns.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {

// Marks the connections opened here, so that reopenForTests() can tell them from others in Qt's
// global registry. The path after it gives each database file a connection of its own.
const QString kConnectionPrefix = QStringLiteral("hcwt-database:");

QString connectionName(const QString& path) { return kConnectionPrefix + path; }

// Runs `sql` with `values` bound in order; nothing, with the reason on the
// diagnostic output, when it cannot be prepared or run.
std::optional<QSqlQuery> run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
  if (!db.isOpen()) {
    qWarning().noquote() << "database: not open:" << sql;
    return std::nullopt;
  }
  QSqlQuery query(db);
  // Rows are read once, front to back, so Qt need not cache them for moving backwards. It has to
  // be set before the query runs.
  query.setForwardOnly(true);
  if (!query.prepare(sql)) {
    qWarning().noquote() << "database:" << query.lastError().text() << "in" << sql;
    return std::nullopt;
  }
  // Positional binding: the first value fills the first "?", so callers list values in the order
  // of the marks in their SQL.
  for (const QVariant& value : values) query.addBindValue(value);
  if (!query.exec()) {
    qWarning().noquote() << "database:" << query.lastError().text() << "in" << sql;
    return std::nullopt;
  }
  return query;
}

// The first row of a run query as a record: empty when there is no row.
template <class T>
std::optional<T> firstRow(QSqlQuery& query) {
  // No row gives a default record, which callers recognise by isEmpty(); nullopt is kept for a row
  // that cannot be read.
  if (!query.next()) return T{};
  Json::Result<T> row = Json::read<T>(SqlColumns::rowJson(query.record()));
  if (!row) {
    qWarning().noquote() << "database: a stored row does not read:" << row.error().toString();
    return std::nullopt;
  }
  return std::move(row).value();
}

// Keeps failure apart from a statement that matched nothing: nullopt for the first, 0 for the
// second.
std::optional<qint64> rowsAffected(const std::optional<QSqlQuery>& query) {
  if (!query) return std::nullopt;
  return query->numRowsAffected();
}

// Adds the record as a new row and answers its row id. A record with the columns a and b gives
// "INSERT INTO User (a,b) VALUES (?,?)"; names and values come from the same collector, so their
// positions agree.
template <class T>
std::optional<qint64> insert(const QSqlDatabase& db, const QString& table, const T& record) {
  const SqlColumns::Collector columns = SqlColumns::of(record);
  QStringList marks;
  for (qsizetype i = 0; i < columns.names.size(); ++i) marks << QStringLiteral("?");
  const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(table, columns.names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
  std::optional<QSqlQuery> query = run(db, sql, columns.values);
  if (!query) return std::nullopt;
  return query->lastInsertId().toLongLong();
}

// Every column of the record, in rows matching `where` with `whereValues`.
template <class T>
std::optional<qint64> updateAll(const QSqlDatabase& db, const QString& table, const T& record,
                                const QString& where, const QVariantList& whereValues) {
  const SqlColumns::Collector columns = SqlColumns::of(record);
  QStringList sets;
  for (const QString& name : columns.names) sets << name + QStringLiteral(" = ?");
  const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QLatin1Char(',')), where);
  // The SET values precede the WHERE values because their marks come first in the statement.
  // Swapped, the row's data would be compared and the key stored.
  return rowsAffected(run(db, sql, columns.values + whereValues));
}

// The user's id as stored; nothing before the first login.
std::optional<QVariant> currentUserId() { return SharedPrefs::get(PrefKeys::userId); }

// Stops at the first failure and undoes nothing itself; the caller's transaction has to roll back
// what ran before.
bool runAll(const QSqlDatabase& db, const QStringList& statements) {
  for (const QString& sql : statements) {
    if (!run(db, sql)) return false;
  }
  return true;
}

// Creates the tables of a new file, or drops and creates them for an older
// version, as one transaction: either the file is at the current version with
// both tables, or it is left as it was.
bool prepareSchema(QSqlDatabase& db) {
  std::optional<QSqlQuery> versionQuery = run(db, QStringLiteral("PRAGMA user_version"));
  if (!versionQuery || !versionQuery->next()) return false;
  // SQLite reports 0 for a new file. With kVersion 7, a 0 only creates the tables, a 5 drops them
  // first, and a 7 or higher leaves the file untouched.
  const int version = versionQuery->value(0).toInt();
  // Ends the read before the transaction: SQLite can refuse DROP TABLE while a statement on the
  // same connection is still open.
  versionQuery.reset();
  if (version >= DBManager::kVersion) return true;

  if (!db.transaction()) {
    qWarning().noquote() << "database:" << db.lastError().text();
    return false;
  }
  bool ok = true;
  if (version > 0) {
    qInfo().noquote() << "删除表";
    // A file of an older version may lack one of the tables; that must not
    // keep it from opening for good.
    ok = runAll(db, {QStringLiteral("DROP TABLE IF EXISTS User"),
                     QStringLiteral("DROP TABLE IF EXISTS UserTradeAccount")});
  }
  ok = ok && run(db, QString::fromLatin1(DBManager::kUserTableSql)).has_value();
  if (ok) qInfo().noquote() << "TABLE User is created";
  ok = ok && run(db, QString::fromLatin1(DBManager::kTradeAccountTableSql)).has_value();
  if (ok) qInfo().noquote() << "TABLE UserTradeAccount is created";
  ok = ok && run(db, QStringLiteral("PRAGMA user_version = %1").arg(DBManager::kVersion)).has_value();
  if (ok && db.commit()) return true;
  // Reached after a failed step and after a failed commit alike; the old version number stays, so
  // the next open tries again.
  db.rollback();
  return false;
}

}  // namespace

DBManager& DBManager::getInstance() {
  // Left registered at exit: the connection goes with the SQL module's own
  // clean-up, and every statement has been committed when it returned.
  return platform::Get::findOrPut<DBManager>([] { return new DBManager; });
}

QString DBManager::databasePath() {
  return platform::StandardPaths::appSupport() + QStringLiteral("/database/") + QStringLiteral("harbor_crest.db");
}

QSqlDatabase DBManager::initDB() {
  const QString path = databasePath();
  const QString name = connectionName(path);
  QSqlDatabase db;
  if (QSqlDatabase::contains(name)) {
    // The false keeps Qt from opening the connection by itself: a closed one has to pass through
    // the folder, open and schema steps below.
    db = QSqlDatabase::database(name, false);
    if (db.isOpen()) return db;
  } else {
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
  }
  // SQLite creates a missing file but not a missing folder.
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    qWarning().noquote() << "database: cannot create the folder of" << path;
    return db;
  }
  if (!db.open()) {
    qWarning().noquote() << "database: cannot open" << path << db.lastError().text();
    return db;
  }
  if (!prepareSchema(db)) {
    qWarning().noquote() << "database: cannot prepare the tables of" << path;
    // Closed so that isOpen() also means the tables are ready; left open, the next call would
    // return it early without preparing them.
    db.close();
  }
  return db;
}

QSqlDatabase DBManager::database() {
  if (database_ && database_->isOpen()) return *database_;
  QSqlDatabase db = initDB();
  // Only an open connection is kept, so a failed open is tried again at the next use. While the
  // kept one stays open, a changed application-support folder is not noticed.
  if (db.isOpen()) database_ = db;
  return db;
}

std::optional<DBUser> DBManager::getUser() {
  const std::optional<QVariant> userId = currentUserId();
  if (!userId) return DBUser{};
  return findUser(*userId);
}

std::optional<DBUser> DBManager::getUserById(qint64 userId) { return findUser(QVariant(qlonglong(userId))); }

std::optional<DBUser> DBManager::findUser(const QVariant& userId) {
  // Nothing in the table makes userId unique; ordering by id makes the choice among duplicates
  // stable, the lowest id winning.
  const QString sql = QStringLiteral("SELECT %1 FROM User WHERE userId = ? ORDER BY id LIMIT 1")
                          .arg(SqlColumns::nameList<DBUser>());
  std::optional<QSqlQuery> query = run(database(), sql, {userId});
  if (!query) return std::nullopt;
  return firstRow<DBUser>(*query);
}

std::optional<qint64> DBManager::saveUser(const RespEmailLogin& reply) {
  const MobileLoginInfo& data = reply.data;
  // Checked before anything is written, so a bad reply leaves no
  // half-written preferences or rows behind.
  if (!data.token || !data.userId || !data.mobile || !data.mail) {
    qWarning().noquote() << "database: the login reply lacks its token, user id, phone number or e-mail address";
    return std::nullopt;
  }
  const QSqlDatabase db = database();
  if (!db.isOpen()) return std::nullopt;

  // Set before the loop below, since getTradeAccount() takes the user from the preference. On a
  // first login it would otherwise answer an empty record and insert an account that may already
  // have a row; after a change of user it would search the previous user's rows.
  SharedPrefs::set(PrefKeys::token, *data.token);
  SharedPrefs::set(PrefKeys::userId, qlonglong(*data.userId));
  SharedPrefs::set(PrefKeys::mobile, *data.mobile);
  SharedPrefs::set(PrefKeys::email, *data.mail);

  // Results are not collected: an account that cannot be stored does not stop the others or the
  // user's row.
  for (const UserAccountInfo& account : data.list) keepTradeAccount(account, data);

  const std::optional<DBUser> existing = getUserById(*data.userId);
  // A failed look-up is not the same as no row; inserting here could add a second row for the
  // user.
  if (!existing) return std::nullopt;
  if (existing->isEmpty()) {
    const std::optional<qint64> id = insert(db, QStringLiteral("User"), DBUser::fromMobileLoginInfo(data));
    if (id) qInfo().noquote() << "新建 " + QString::number(*id);
    return id;
  }
  qInfo().noquote() << QString::number(*data.userId);
  // The answer changes meaning here: a row count, not the row id that the insert branch returns.
  return updateUser(data);
}

void DBManager::keepTradeAccount(const UserAccountInfo& account, const MobileLoginInfo& info) {
  const std::optional<DBUserTradeAccount> row = DBUserTradeAccount::fromTradeAccount(account, info);
  if (!row) {
    qWarning().noquote() << "database: a trading account without a numeric type or status is not kept";
    return;
  }
  const std::optional<DBUserTradeAccount> existing = getTradeAccount(*row->accountType);
  // As in saveUser(), a failed look-up must not lead to an insert. The account keeps whatever row
  // it has.
  if (!existing) return;
  if (existing->isEmpty()) {
    insert(database(), QStringLiteral("UserTradeAccount"), *row);
  } else {
    // Refreshes two columns only, so the account number, expiry date and others keep the values of
    // the first insert.
    updateTradeAccount(account);
  }
}

std::optional<qint64> DBManager::updateUser(const MobileLoginInfo& info) {
  // A missing id is bound as NULL, and in SQL "userId = NULL" is true for no row. The update then
  // answers 0 rather than nullopt.
  const QVariant userId = info.userId ? QVariant(qlonglong(*info.userId)) : QVariant(QMetaType::fromType<qlonglong>());
  return updateAll(database(), QStringLiteral("User"), DBUser::fromMobileLoginInfo(info), QStringLiteral("userId = ?"),
                   {userId});
}

std::optional<qint64> DBManager::saveUserByDBUser(const DBUser& user) {
  if (!user.mobile || !user.mail) {
    qWarning().noquote() << "database: the user record lacks its phone number or e-mail address";
    return std::nullopt;
  }
  SharedPrefs::set(PrefKeys::mobile, *user.mobile);
  SharedPrefs::set(PrefKeys::email, *user.mail);
  // Here too a missing id matches no row, though the two preferences above have been written by
  // then.
  const QVariant userId = user.userId ? QVariant(qlonglong(*user.userId)) : QVariant(QMetaType::fromType<qlonglong>());
  return updateAll(database(), QStringLiteral("User"), user, QStringLiteral("userId = ?"), {userId});
}

std::optional<DBUserTradeAccount> DBManager::getTradeAccount(qint64 accountType) {
  const std::optional<QVariant> userId = currentUserId();
  // Without a current user the answer is an empty record, not a failure, so callers treat it like
  // an account that has no row.
  if (!userId) return DBUserTradeAccount{};
  return findTradeAccount(*userId, accountType);
}

std::optional<DBUserTradeAccount> DBManager::findTradeAccount(const QVariant& userId, qint64 accountType) {
  const QString sql =
      QStringLiteral("SELECT %1 FROM UserTradeAccount WHERE userId = ? AND accountType = ? ORDER BY id LIMIT 1")
          .arg(SqlColumns::nameList<DBUserTradeAccount>());
  std::optional<QSqlQuery> query = run(database(), sql, {userId, QVariant(qlonglong(accountType))});
  if (!query) return std::nullopt;
  return firstRow<DBUserTradeAccount>(*query);
}

std::optional<qint64> DBManager::saveTradeAccount(const DBUserTradeAccount& account) {
  // Before the first login this is NULL and the update touches no row; it never inserts one
  // either.
  const QVariant userId = currentUserId().value_or(QVariant(QMetaType::fromType<qlonglong>()));
  const QVariant type =
      account.accountType ? QVariant(qlonglong(*account.accountType)) : QVariant(QMetaType::fromType<qlonglong>());
  return updateAll(database(), QStringLiteral("UserTradeAccount"), account,
                   QStringLiteral("userId = ? AND accountType = ?"), {userId, type});
}

std::optional<qint64> DBManager::updateTradeAccount(const UserAccountInfo& account) {
  // An absent text becomes NULL, with two effects below: as status or statusStr it clears the
  // column, as accountType it matches no row.
  const auto text = [](const std::optional<QString>& value) {
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<QString>());
  };
  const QVariant userId = currentUserId().value_or(QVariant(QMetaType::fromType<qlonglong>()));
  // Texts go into integer columns here; the columns' integer affinity stores
  // and compares "1" as 1.
  return rowsAffected(run(database(),
                          QStringLiteral("update UserTradeAccount set status = ?, statusStr = ? where userId = ? and "
                                         "accountType = ?"),
                          {text(account.status), text(account.statusStr), userId, text(account.accountType)}));
}

// A failed look-up and a missing row both answer false: the first has no record, the second a
// record without userId.
bool DBManager::isStockLogin() {
  const std::optional<DBUserTradeAccount> account = getTradeAccount(DBUserTradeAccount::kStockAccountType);
  return account && account->userId && account->status == DBUserTradeAccount::kStatusLoggedIn;
}

// The userId test matters more here than in isStockLogin(): the status of an empty record differs
// from kStatusNotOpened too, so a missing row would otherwise count as opened. A stored status of
// 2 answers true here and false there.
bool DBManager::isStockEnable() {
  const std::optional<DBUserTradeAccount> account = getTradeAccount(DBUserTradeAccount::kStockAccountType);
  return account && account->userId && account->status != DBUserTradeAccount::kStatusNotOpened;
}

bool DBManager::isEmailLogin() { return SharedPrefs::getBool(PrefKeys::emailLogin, false); }

void DBManager::reopenForTests() {
  // The manager's handle goes first, because Qt expects no QSqlDatabase copy to be in use when its
  // connection is removed.
  getInstance().database_.reset();
  for (const QString& name : QSqlDatabase::connectionNames()) {
    if (!name.startsWith(kConnectionPrefix)) continue;
    // The handle is a temporary that ends with this statement, so none is left when the connection
    // is removed next.
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
  }
}
