// How the owner gets into a network: passwords, certificates, names, and what is done there first.
#include "irc/client/irc_words_fixture.h"

namespace larkspin {
namespace {

class IrcAccessTest : public IrcWordsTest {};

TEST_F(IrcAccessTest, AServersPasswordIsForThatServerAlone) {
    const auto passes = [this](const std::string& line) {
        server.sent.clear();
        typed(line);
        std::string all;
        for (const std::string& sent : server.sent)
            all += sent.starts_with("PASS") ? sent : "";
        return all;
    };
    EXPECT_EQ(typed("/pass kept"), "! /pass [keep|none]\n");
    EXPECT_EQ(typed("/pass keep"), "(password of the next server)\n");
    EXPECT_EQ(toldOf("jo/net:s t"),
              "the next server is told that password from the next connection on\n");
    EXPECT_EQ(passes("/connect irc.test jo"), "PASS :jo/net:s t");
    EXPECT_TRUE(kept().ends_with("connect=yes\nserver password of irc.test:6697=jo/net:s t\n"))
        << kept();
    for (const char* const other : {"/connect irc.test:7000 jo", "/connect other.test jo"})
        EXPECT_EQ(passes(other), "") << other;
    begin();
    EXPECT_EQ(passes("/connect IRC.test jo"), "PASS :jo/net:s t");
    EXPECT_NE(
        typed("/connect plain irc.test:6697 jo")
            .find("the password of irc.test goes there as everybody on the way can read it\n"),
        std::string::npos);
    EXPECT_EQ(typed("/pass none"), "irc.test is told no password from the next connection on\n");
    EXPECT_EQ(kept().find("password"), std::string::npos);
    server.sent.clear();
    server.lose("x");
    loop.waitUntil(loop.now() + 10s);
    EXPECT_EQ(server.sent, Lines{});

    server.silent = true; // where there is no connection yet, the password is tried at once
    typed("/connect irc.test jo");
    EXPECT_EQ(typed("/pass"), "(password of irc.test)\n");
    server.sent.clear();
    toldOf("sesame");
    EXPECT_EQ(server.sent.back(), "PASS sesame");
    EXPECT_EQ(kept().find("sesame"), std::string::npos);
    typed("/pass keep");
    typed("/connect other.test jo");
    server.sent.clear();
    other.sent.clear();
    toldOf("s3same"); // though he is elsewhere now
    EXPECT_EQ(server.sent.back(), "PASS s3same");
    EXPECT_EQ(other.sent, Lines{});
    for (const char* const line : {"/disconnect other.test", "/pass", "/disconnect"})
        typed(line);
    EXPECT_EQ(toldOf("s3same"), "you are elsewhere now: the password is forgotten\n");
    for (const char* const host : {"localhost", "[::1]", "127.0.0.1"}) { // nobody is on the way
        typed("/pass");
        toldOf("sesame");
        EXPECT_EQ(typed("/connect plain " + std::string(host) + " jo").find("everybody"),
                  seen.npos);
        typed("/disconnect");
    }
}

TEST_F(IrcAccessTest, FrontEndsKnowWhichLineAPasswordFollows) {
    for (const auto& [line, asks] : {std::pair("/login jo", true),
                                     {"/PASS keep", true},
                                     {"/pass", true},
                                     {"/pass none", false},
                                     {"/passes", false},
                                     {"pass", false}})
        EXPECT_EQ(IrcWords::asksPassword(line), asks) << line;
}

TEST_F(IrcAccessTest, ACertificateIsTrustedByAWordAloneAndNoOtherInItsPlace) {
    const std::string first(64, 'a'), other(64, 'b'), fingerprint = [] {
        std::string text = "AA";
        for (int pair = 1; pair < 32; ++pair)
            text += ":AA";
        return text;
    }();
    const auto told = [this](const std::string& fingerprint, bool isVouchedFor = false) {
        shown->take();
        server.distrust(fingerprint, isVouchedFor);
        return seenWithin(400s);
    };
    server.silent = true;
    EXPECT_EQ(typed("/trust"), "no certificate waits for your trust\n");
    EXPECT_EQ(typed("/trust none"), "! /trust [FINGERPRINT|none]\n");
    typed("/connect irc.test jo");
    EXPECT_TRUE(told(first).starts_with(
        "the certificate of irc.test:6697 has the SHA-256 fingerprint " + fingerprint +
        "\nif that is your server's, /trust takes it from now on\n"
        "irc.test: its certificate isn't taken; "))
        << seen;
    EXPECT_EQ(told(first).find("/trust"), std::string::npos) << "asked twice";
    EXPECT_EQ(server.to.pinned, "");
    EXPECT_EQ(typed("/trust"),
              "the certificate of irc.test:6697 is trusted\nconnecting to irc.test\n");
    EXPECT_EQ(server.to.pinned, first);
    EXPECT_TRUE(kept().ends_with("\nfingerprint of irc.test:6697=" + first + '\n'));
    begin();
    EXPECT_EQ(server.to.pinned, first);
    for (const std::string& trusted : {other, first}) { // while he is there, for when it is lost
        server.silent = false;
        typed("/connect irc.test jo");
        typed("/trust " + trusted);
        server.lose("x");
        seenWithin(6s);
        EXPECT_EQ(server.to.pinned, trusted);
    }
    server.silent = true;
    begin();

    EXPECT_TRUE(told(other).starts_with("WARNING: ")) << seen;
    EXPECT_EQ(server.to.pinned, first);
    typed("/connect irc.test jo");
    EXPECT_EQ(typed("/trust"), "no certificate waits for your trust\n");
    told(other, true);
    typed("/trust"); // which others vouch for
    EXPECT_EQ(server.to.pinned, "");
    for (const std::string& wrong :
         {std::string("/trust me"), "/trust " + first + 'a', "/trust " + std::string(64, 'g'),
          std::string("/trust none x")})
        EXPECT_EQ(typed(wrong), "! /trust [FINGERPRINT|none]\n");
    typed("/trust " + fingerprint);
    EXPECT_EQ(server.to.pinned, first);
    typed("/connect irc.test:7000 jo");
    EXPECT_EQ(server.to.pinned, "");
    typed("/connect irc.test jo");
    typed("/trust none");
    EXPECT_EQ(server.to.pinned, "");
}

TEST_F(IrcAccessTest, AnOwnCertificateIsReadFromItsFileAndShown) {
    const std::string pem = "-----BEGIN CERTIFICATE-----\n-----BEGIN PRIVATE KEY-----\n",
                      path = drivePath((disk.path() / "jo.pem").native());
    disk.write("jo.pem", pem.substr(0, 28));
    typed("/connect irc.test jo");
    EXPECT_EQ(typed("/certificate"), "you show no certificate\n");
    EXPECT_EQ(typed("/certificate ~/jo.pem"),
              "your certificate can't be used: there is no such file\n");
    rooms->networks.readPathsBy([&](std::string_view typedPath) {
        return typedPath == "~/jo.pem" ? path : std::string(typedPath);
    });
    EXPECT_EQ(typed("/certificate ~/jo.pem"),
              "your certificate can't be used: it holds no certificate with its key\n");
    disk.write("jo.pem", pem);
    files.unreadable = true;
    EXPECT_EQ(typed("/certificate ~/jo.pem"),
              "your certificate can't be used: the disk can't be read\n");
    files.unreadable = false;
    typed("/certificate ~/jo.pem");
    EXPECT_EQ(typed("/certificate"), "you show that of " + path + '\n');
    EXPECT_TRUE(kept().ends_with("certificate of irc.test=" + path + '\n'));
    begin();
    EXPECT_EQ(server.to.ownCertificate, pem);
    typed("/connect other.test jo");
    EXPECT_EQ(other.to.ownCertificate, "");
    typed("/connect plain irc.test jo");
    EXPECT_EQ(server.to.ownCertificate, "");
    typed("/certificate none");
    typed("/connect irc.test jo");
    EXPECT_EQ(server.to.ownCertificate, "");
}

TEST_F(IrcAccessTest, LinesAreRunAfterEachWelcomeBeforeTheRoomsAreJoined) {
    const std::string usage = "! /onconnect [LINE|drop NUMBER|drop all]\n";
    for (const char* const wrong : {"'play x", "drop", "drop 0", "drop x", "42\x01"})
        EXPECT_EQ(typed(std::string("/onconnect ") + wrong), usage) << wrong;
    EXPECT_EQ(typed("/onconnect"), "no lines are run on connecting\n");
    EXPECT_EQ(typed("/onconnect /connect x y"), "/connect can't be run on connecting\n");
    EXPECT_EQ(typed("/onconnect /msg NickServ identify x"),
              "that line is run after each welcome of the next network\n");
    typed("/connect irc.test jo #music");
    const Lines begun{"PRIVMSG NickServ :identify x", "JOIN #music"};
    EXPECT_EQ(Lines(server.sent.begin(), server.sent.begin() + 2), begun);
    EXPECT_EQ(typed("/onconnect mode jo :+i"), "that line is run after each welcome here\n");
    EXPECT_EQ(typed("/onconnect"), "1  /msg NickServ ...\n2  mode jo ...\n");
    begin();
    server.sent.clear();
    server.lose("x");
    loop.waitUntil(loop.now() + 10s);
    EXPECT_EQ(Lines(server.sent.begin(), server.sent.begin() + 3),
              (Lines{"PRIVMSG NickServ :identify x", "MODE jo +i", "JOIN #music"}));
    EXPECT_EQ(typed("/onconnect drop 3"), "there is no such line\n");
    EXPECT_EQ(typed("/onconnect drop 1"), "1  mode jo ...\n");
    EXPECT_TRUE(kept().ends_with("\non connect of irc.test=mode jo :+i\n")) << kept();
    server.sent.clear();
    typed("/connect other.test jo");
    EXPECT_EQ(other.sent, Lines{});
    typed("/connect irc.test jo");
    typed("/onconnect drop all");
    EXPECT_EQ(kept().find("on connect"), std::string::npos);
    typed("/onconnect /join #den"); // which isn't where he wants to be
    typed("/connect irc.test jo #music");
    EXPECT_EQ(server.sent.back(), "JOIN #music,#den");
    EXPECT_EQ(typed("/room"), "0  home\n1  NickServ\n2  #music (here)\n3  #den\n");
    typed("/onconnect drop all");
    for (int line = 0; line < 30; ++line)
        typed("/onconnect time");
    EXPECT_EQ(typed("/onconnect time"), "there are too many of them\n");
}

TEST_F(IrcAccessTest, AServerThatWantsTlsOnceIsNeverGoneToWithout) {
    server.capabilities = "sts=duration=1000";
    typed("/connect irc.test:6690 jo");
    EXPECT_NE(kept().find("\ntls until of irc.test=6690 "), std::string::npos) << kept();
    begin();
    EXPECT_TRUE(
        typed("/connect plain irc.test jo").starts_with("irc.test is reached by TLS alone"));
    EXPECT_EQ(server.to.port, 6690);
    server.capabilities = "";
    server.lose("x");
    loop.waitUntil(loop.now() + 10s);
    EXPECT_TRUE(server.to.encrypted);
    const std::string since = kept(); // it has said so no more
    server.lose("x");
    loop.waitUntil(loop.now() + 10s);
    EXPECT_EQ(kept(), since);
    std::string over = kept();
    over.replace(over.find("=6690 ") + 6, 10, "1000000000");
    disk.write("irc.txt", over);
    begin();
    typed("/connect plain irc.test jo");
    server.say(":irc CAP jo NEW :sts=port=6690"); // for those who begin
    loop.waitUntil(loop.now() + 1s);
    EXPECT_FALSE(server.to.encrypted);
    server.capabilities = "sts=duration=1000";
    typed("/connect irc.test jo");
    server.say(":irc CAP jo NEW :sts=duration=99999999999999"); // a year at most
    loop.waitUntil(loop.now() + 1s);
    EXPECT_NE(kept().find("\ntls until of irc.test=6697 1103"), std::string::npos) << kept();
    server.say(":irc CAP jo NEW :sts=duration=0");
    loop.waitUntil(loop.now() + 1s);
    EXPECT_EQ(kept().find("tls until"), std::string::npos);
}

TEST_F(IrcAccessTest, UserNameAndRealNameAreTheOwners) {
    std::string users;
    server.takes = other.takes = [&](const std::string& line) {
        users += line.starts_with("USER") ? line + '\n' : "";
        return false;
    };
    EXPECT_EQ(typed("/user"), "your user name is larkspin, your real name your nick\n");
    EXPECT_EQ(typed("/user jo/net  Jo of Doe"),
              "your user name is jo/net, your real name Jo of Doe\n");
    typed("/connect irc.test jo");
    typed("/connect other.test jo");
    typed("/connect irc.test jo");
    EXPECT_EQ(typed("/user jo"), "your user name is jo, your real name your nick\n");
    typed("/user none");
    typed("/connect irc.test jo");
    EXPECT_EQ(users,
              "USER jo/net 0 * :Jo of Doe\nUSER larkspin 0 * jo\nUSER jo/net 0 * :Jo of Doe\n"
              "USER larkspin 0 * jo\n");
}

} // namespace
} // namespace larkspin
