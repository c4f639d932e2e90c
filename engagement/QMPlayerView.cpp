/*
 * Draws one row of the panel against a box sprite that is passed in and not stored. setView()
 * comes first and builds the picture, labels and circle; the show methods then update them and
 * skip a part that could not be created. The row's stored rank picks the circle, so it has to be
 * set before showCircle().
 */
#include "engagement/QMPlayerView.h"

#include "app/YQUtils.h"
#include "engagement/TournamentRules.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/RefString.h"
#include "engine/Sprite.h"
#include "server/RemoteSprite.h"
#include "server/ServerData.h"

namespace {

const char kFont[] = "fonts/TT0504M_.TTF";
const char kLoadingPerson[] = "tournament/qmt_loading_person.png";
const engine::Color3B kGrey(128, 128, 128);

}  // namespace

QMPlayerView* QMPlayerView::getInstance() {
    return engine::createAndInit<QMPlayerView>();
}

std::string QMPlayerView::pictureUrl(const std::string& pattern, int pictureNumber) {
    std::string url = pattern;
    size_t at = url.find("%d");
    if (at != std::string::npos) url.replace(at, 2, std::to_string(pictureNumber));
    return url;
}

// The offsets scale with the picture: at 100 by 100, in a box whose left edge is 10 and top edge
// 200, it is placed at x 73 and y 125.
void QMPlayerView::placeSprite(engine::Sprite* picture, engine::Sprite* box) {
    engine::Rect frame = box->getBoundingBox();
    engine::Size size = picture->getContentSize();
    picture->setPosition(frame.getMinX() + size.width * 0.63f,
                         frame.getMaxY() - size.height * 0.75f);
    addChild(picture);
    _picture = picture;
}

void QMPlayerView::placePicture(int pictureNumber, engine::Sprite* box) {
    // Checked before the old picture goes, so a missing box leaves the row as it was.
    if (!box) return;
    // Placed anew at every re-rank; the texture cache keeps a picture from downloading again.
    if (_picture) _picture->removeFromParentAndCleanup(true);
    // Cleared at once, because creating the new picture may fail and the old pointer must not be
    // used again.
    _picture = nullptr;
    std::string url =
        pictureUrl(ServerData::getInstance()->getserver_cdn_url(), pictureNumber);
    if (RemoteSprite* picture = RemoteSprite::createWithURL(url, kLoadingPerson, false))
        placeSprite(picture, box);
}

void QMPlayerView::setView(int row, int pictureNumber, engine::Sprite* box) {
    if (!box) return;
    if (row == 0) {
        if (engine::Sprite* picture = engine::Sprite::create("tournament/qmt_person_male.png"))
            placeSprite(picture, box);
    } else {
        placePicture(pictureNumber, box);
    }
    _points = 0;
    // Starting ranks count down from the bottom row: 100, 99 and 98.
    _rank = 100 - row;
    engine::Rect frame = box->getBoundingBox();
    pointsLabel = engine::Label::createWithTTF("0", kFont, 17.5f);
    if (pointsLabel) {
        pointsLabel->setColor(kGrey);
        pointsLabel->setAnchorPoint(engine::Vec2(1, 0));
        pointsLabel->setPosition(frame.getMaxX(), frame.getMinY() + 3);
        addChild(pointsLabel);
    }
    std::string rankText = row == 0 ? "Win\n To\nRank" : std::to_string(_rank);
    rankLabel = engine::Label::createWithTTF(rankText, kFont, row == 0 ? 25 : 35);
    if (!rankLabel) return;
    rankLabel->setAlignment(engine::TextHAlignment::CENTER);
    rankLabel->setPosition(frame.getMaxX() - 0.3f * frame.size.width,
                           frame.getMaxY() - 0.4f * frame.size.height);
    addChild(rankLabel);
    rankCircle = engine::Sprite::create("tournament/qmt_redCircle.png");
    if (!rankCircle) return;
    rankCircle->setPosition(rankLabel->getPosition());
    rankCircle->setVisible(false);
    // Order -1 draws the circle behind the rank number.
    addChild(rankCircle, -1);
}

void QMPlayerView::showRank(const std::string& text, bool userRow) {
    if (!rankLabel) return;
    rankLabel->setString(text);
    rankLabel->setColor(userRow ? engine::Color3B(255, 255, 0) : engine::Color3B(255, 255, 255));
}

void QMPlayerView::showPoints(int64_t points) {
    // Stored before the label check, so the getter is right even for a row without a label.
    _points = points;
    if (!pointsLabel) return;
    if (engine::RefString* text = YQUtils::getNumString(static_cast<uint64_t>(points), false))
        pointsLabel->setString(text->getString());
}

void QMPlayerView::showCircle() {
    if (!rankCircle) return;
    std::string circle = tournament_rules::circleOfRank(_rank);
    if (circle.empty()) {
        rankCircle->setVisible(false);
        return;
    }
    rankCircle->setTexture(circle);
    rankCircle->setVisible(true);
}
