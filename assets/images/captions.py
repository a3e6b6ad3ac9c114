"""Words baked into pictures, per picture format and language index.

The table below is the generator's own wording. When content/captions.json
exists ({picture format: {language code or index: text}}) its entries win.
"""
import json
import os

from common.text import LANG_CODE

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# format: (en, zh-rCN, ja, zh-rTW, th)
TABLE = {
    "cooking_story_%d.png": ("Sushi Bar Story", "寿司店物语", "すし屋ものがたり", "壽司店物語", "เรื่องเล่าร้านซูชิ"),
    "tap_to_star_%d.png": ("Tap to start", "点击开始", "タップでスタート", "點擊開始", "แตะเพื่อเริ่ม"),
    "more_game_img_%d.png": ("More", "更多", "もっと", "更多", "เพิ่มเติม"),
    "today_goal_%d.png": ("Today's Goal", "今日目标", "今日の目標", "今日目標", "เป้าหมายวันนี้"),
    "complete_%d.png": ("Complete!", "完成!", "クリア!", "完成!", "สำเร็จ!"),
    "you_lost_%d.png": ("Failed", "失败", "失敗", "失敗", "ไม่สำเร็จ"),
    "closing_level_%d.png": ("Level", "关卡", "レベル", "關卡", "ด่าน"),
    "earnings_%d.png": ("Earnings", "收入", "売上", "收入", "รายได้"),
    "satisfied_%d.png": ("Satisfied", "满意度", "満足度", "滿意度", "ความพอใจ"),
    "customers_%d.png": ("Customers", "顾客", "お客さん", "顧客", "ลูกค้า"),
    "reward_%d.png": ("Reward", "奖励", "ごほうび", "獎勵", "รางวัล"),
    "current_balance_%d.png": ("Balance", "当前余额", "所持金", "當前餘額", "ยอดเงิน"),
    "level_cfsj_img_%d.png": ("Kitchen", "厨房升级", "キッチン", "廚房升級", "ครัว"),
    "level_scsj_img_%d.png": ("Ingredients", "食材升级", "食材", "食材升級", "วัตถุดิบ"),
    "pause_%d.png": ("Pause", "暂停", "一時停止", "暫停", "หยุดชั่วคราว"),
    "continue_%d.png": ("Continue", "继续", "つづける", "繼續", "เล่นต่อ"),
    "not_complete_%d.png": ("Goals not reached!", "目标未完成!", "目標未達成!", "目標未完成!", "ยังไม่ถึงเป้าหมาย!"),
    "need_time_%d.png": ("Need more time?", "需要更多时间吗?", "時間を延長する?", "需要更多時間嗎?", "ต้องการเวลาเพิ่มไหม?"),
    "supplies_%d.png": ("Supplies", "补货", "仕入れ", "補貨", "สั่งของ"),
    "normal_%d.png": ("Normal", "普通配送", "通常便", "普通配送", "ส่งปกติ"),
    "free_%d.png": ("Free", "免费", "無料", "免費", "ฟรี"),
    "express_%d.png": ("Express", "加急配送", "お急ぎ便", "加急配送", "ส่งด่วน"),
    "in_level_%d.png": ("Level", "关卡", "レベル", "關卡", "ด่าน"),
    "time_%d.png": ("Time", "时间", "時間", "時間", "เวลา"),
    "level_sign_img_%d.png": ("Daily", "签到", "ログイン", "簽到", "เช็คอิน"),
    "level_mf_img_%d.png": ("Free", "免费", "無料", "免費", "ฟรี"),
    "level_setting_img_%d.png": ("Settings", "设置", "設定", "設定", "ตั้งค่า"),
    "level_bk_img_%d.png": ("Guide", "百科", "図鑑", "百科", "สารานุกรม"),
    "level_cj_img_%d.png": ("Awards", "成就", "実績", "成就", "ความสำเร็จ"),
    "level_cp_img_%d.png": ("Recipes", "菜谱", "レシピ", "菜譜", "สูตรอาหาร"),
    "level_locked_%d.png": ("Levels", "关卡", "レベル", "關卡", "ด่าน"),
    "lock_ok_%d.png": ("OK", "确定", "OK", "確定", "ตกลง"),
    "congratulations_%d.png": ("Congratulations!", "恭喜你!", "おめでとう!", "恭喜你!", "ยินดีด้วย!"),
    "so_easy_%d.png": ("So Easy!", "太简单了!", "かんたん!", "太簡單了!", "ง่ายมาก!"),
    "signIn_byqdjl_%d.png": ("Month Rewards", "月签到奖励", "月のログインボーナス", "月簽到獎勵", "รางวัลประจำเดือน"),
    "signIn_lxqdjlgd_%d.png": ("Sign in every day for bigger rewards!", "连续签到奖励更多!", "毎日ログインでごほうびアップ!",
                               "連續簽到獎勵更多!", "เช็คอินทุกวัน รับรางวัลมากขึ้น!"),
    "signIn_ok_%d.png": ("OK", "确定", "OK", "確定", "ตกลง"),
    "yyszcqts_%d.png": ("Restart the game\nto change the language?", "重启游戏以切换语言?", "言語を変更するため\nゲームを再起動しますか?",
                        "重新啟動遊戲以切換語言?", "เริ่มเกมใหม่\nเพื่อเปลี่ยนภาษา?"),
    "setting_no_%d.png": ("No", "取消", "いいえ", "取消", "ไม่"),
    "setting_ok_%d.png": ("Yes", "确定", "はい", "確定", "ใช่"),
    "language_icon_%d.png": ("English", "简体中文", "日本語", "繁體中文", "ภาษาไทย"),
    "studyed_banner_str_%d.png": ("New Recipe!", "学会新菜谱!", "新レシピ習得!", "學會新菜譜!", "สูตรใหม่!"),
    "studyed_ok_%d.png": ("OK", "确定", "OK", "確定", "ตกลง"),
    "sushi_menu_%d.png": ("Sushi Menu", "寿司菜单", "すしメニュー", "壽司菜單", "เมนูซูชิ"),
    "cd_finish_%d.png": ("Learn", "学习", "習得", "學習", "เรียน"),
    "upgrade_kitchen_%d.png": ("Kitchen", "厨房升级", "キッチン強化", "廚房升級", "อัปเกรดครัว"),
    "max_%d.png": ("MAX", "满级", "MAX", "滿級", "สูงสุด"),
    "level_to_unlock_%d.png": ("Unlock at level", "解锁关卡", "解放レベル", "解鎖關卡", "ปลดล็อกที่ด่าน"),
    "buy_%d.png": ("Buy", "购买", "購入", "購買", "ซื้อ"),
    "upgrade_%d.png": ("Upgrade", "升级", "強化", "升級", "อัปเกรด"),
    "material_upgrade_%d.png": ("Ingredients", "食材升级", "食材強化", "食材升級", "อัปเกรดวัตถุดิบ"),
    "reset_%d.png": ("Reset", "重置", "リセット", "重置", "รีเซ็ต"),
    "ok_%d.png": ("OK", "确定", "OK", "確定", "ตกลง"),
    "achievement_%d.png": ("Achievements", "成就", "実績", "成就", "ความสำเร็จ"),
    "chengjiu_complete_%d.png": ("Done", "已领取", "受取済", "已領取", "รับแล้ว"),
    "chengjiu_claim_%d.png": ("Claim", "领取", "受け取る", "領取", "รับ"),
    "encyclopedia_%d.png": ("Encyclopedia", "百科全书", "図鑑", "百科全書", "สารานุกรม"),
    "recharge_%d.png": ("Shop", "商店", "ショップ", "商店", "ร้านค้า"),
    "discount_%d.png": ("Bonus", "优惠", "お得", "優惠", "โบนัส"),
    "no_thanks_%d.png": ("No thanks", "不用了", "いいえ", "不用了", "ไม่เป็นไร"),
    "enter_shop_%d.png": ("Go to shop", "去商店", "ショップへ", "去商店", "ไปร้านค้า"),
    "djggts_%d.png": ("Watch a short video\nfor a free reward?", "观看视频\n领取免费奖励?", "動画を見て\n無料ごほうびをもらう?",
                      "觀看影片\n領取免費獎勵?", "ดูวิดีโอสั้น\nรับรางวัลฟรี?"),
    "djgg_no_%d.png": ("No", "取消", "いいえ", "取消", "ไม่"),
    "djgg_ok_%d.png": ("Watch", "观看", "見る", "觀看", "ดู"),
    "no_video_%d.png": ("No video right now.\nPlease try later!", "暂时没有视频\n请稍后再试!", "いまは動画がありません\nあとで試してね!",
                        "暫時沒有影片\n請稍後再試!", "ยังไม่มีวิดีโอ\nลองใหม่ภายหลัง!"),
    "free_ok_%d.png": ("OK", "确定", "OK", "確定", "ตกลง"),
    "you_get_a_reward_%d.png": ("You got a reward!", "获得奖励!", "ごほうびゲット!", "獲得獎勵!", "คุณได้รับรางวัล!"),
    "free_claim_%d.png": ("Claim", "领取", "受け取る", "領取", "รับ"),
    "evaluation_%d.png": ("Enjoying Kelbo?\nRate us!", "喜欢这个游戏吗?\n给我们评分吧!", "楽しんでる?\n評価してね!",
                          "喜歡這個遊戲嗎?\n給我們評分吧!", "ชอบเกมนี้ไหม?\nให้คะแนนเราหน่อย!"),
    "estimate_no_thanks_%d.png": ("Later", "以后再说", "あとで", "以後再說", "ไว้ทีหลัง"),
    "estimate_to_evaluate_%d.png": ("Rate", "去评分", "評価する", "去評分", "ให้คะแนน"),
    "play_level_%d.png": ("Level", "关卡", "レベル", "關卡", "ด่าน"),
    "all_the_dishes_in_the_level_%d.png": ("Dishes in this level", "本关菜品", "このレベルの料理", "本關菜品", "เมนูในด่านนี้"),
    "sushi_train_%d.png": ("Sushi Train!", "回转寿司!", "回転ずし!", "迴轉壽司!", "ซูชิสายพาน!"),
    "checked_goal_%d.png": ("Goal", "目标", "目標", "目標", "เป้าหมาย"),
    "checked_play_%d.png": ("Play", "开始", "プレイ", "開始", "เล่น"),
}
# captions chosen by a 0/1 switch rather than the language (1 for the Chinese
# languages). Switch 0 is shown in English, Japanese and Thai alike, so it is
# written as a clock time that needs no words.
SWITCHED = {
    "second_10_%d.png": ("+0:10", "+10秒"),
    "second_18_%d.png": ("+0:18", "+18秒"),
}
LANG_POS = {0: 0, 1: 1, 9: 2, 21: 3, 22: 4}


def _load_override():
    path = os.path.join(ROOT, "content", "captions.json")
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    code_to_index = {v: k for k, v in LANG_CODE.items()}
    out = {}
    for fmt, by_lang in data.items():
        for key, text in by_lang.items():
            idx = code_to_index.get(key)
            if idx is None:
                try:
                    idx = int(key)
                except ValueError:
                    continue
            out[(fmt, idx)] = text
    return out


_OVERRIDE = _load_override()


def caption(fmt, lang):
    """The words of picture format `fmt` in language index `lang`."""
    if (fmt, lang) in _OVERRIDE:
        return _OVERRIDE[(fmt, lang)]
    if fmt in SWITCHED:
        return SWITCHED[fmt][lang]
    return TABLE[fmt][LANG_POS[lang]]


def caption_lang(fmt, value):
    """The script a picture's words are written in (the switched ones use 0 or 1)."""
    return value
