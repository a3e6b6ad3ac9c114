"""Words drawn into pictures, by picture name format, in the five languages.

The art generators draw these texts; keep them short, they sit on buttons,
banners and small labels. A caption may contain "\\n" where it breaks lines.
"""

from lang import L

CAPTIONS = {
    # Welcome screen
    "cooking_story_%d.png": L(
        "Emma's dream:\nthe best little\nsushi bar in town!",
        "艾玛的梦想：\n开一家全城\n最棒的寿司店！",
        "エマの夢は\n町いちばんの\nお寿司屋さん！",
        "艾瑪的夢想：\n開一家全城\n最棒的壽司店！",
        "ความฝันของเอ็มม่า:\nร้านซูชิที่ดีที่สุด\nในเมือง!"),
    "tap_to_star_%d.png": L("Tap to Start", "点击开始", "タップでスタート", "點擊開始", "แตะเพื่อเริ่ม"),
    "more_game_img_%d.png": L("More Games", "更多游戏", "他のゲーム", "更多遊戲", "เกมอื่นๆ"),
    # Shift
    "in_level_%d.png": L("Level", "关卡", "レベル", "關卡", "ด่าน"),
    "time_%d.png": L("Time", "时间", "時間", "時間", "เวลา"),
    "today_goal_%d.png": L("Today's Goal", "今日目标", "今日の目標", "今日目標", "เป้าหมายวันนี้"),
    "pause_%d.png": L("Paused", "暂停", "一時停止", "暫停", "หยุดชั่วคราว"),
    "continue_%d.png": L("Continue", "继续", "つづける", "繼續", "เล่นต่อ"),
    "not_complete_%d.png": L("Goal Not Reached", "目标未完成", "目標未達成", "目標未完成", "ยังไม่ถึงเป้าหมาย"),
    "need_time_%d.png": L("Need a little more time?", "还需要一点时间吗？", "もう少し時間が必要？",
                          "還需要一點時間嗎？", "ต้องการเวลาเพิ่มไหม?"),
    # Shared by en, ja and th (file 0) and by the two Chinese languages (file 1).
    "second_10_%d.png": L("+10 sec", "+10秒", "+10 sec", "+10秒", "+10 sec"),
    "second_18_%d.png": L("+18 sec", "+18秒", "+18 sec", "+18秒", "+18 sec"),
    "supplies_%d.png": L("Supplies", "进货", "仕入れ", "進貨", "สั่งของ"),
    "normal_%d.png": L("Normal", "普通", "通常", "普通", "ปกติ"),
    "free_%d.png": L("Free", "免费", "無料", "免費", "ฟรี"),
    "express_%d.png": L("Express", "加急", "速達", "急件", "ด่วน"),
    # Level result
    "complete_%d.png": L("Complete!", "过关！", "クリア！", "過關！", "ผ่านด่าน!"),
    "you_lost_%d.png": L("Failed", "失败", "失敗", "失敗", "ไม่ผ่าน"),
    "closing_level_%d.png": L("Level", "关卡", "レベル", "關卡", "ด่าน"),
    "earnings_%d.png": L("Earnings", "收入", "売上", "收入", "รายได้"),
    "satisfied_%d.png": L("Satisfaction", "满意度", "満足度", "滿意度", "ความพอใจ"),
    "customers_%d.png": L("Customers", "顾客", "お客さん", "顧客", "ลูกค้า"),
    "reward_%d.png": L("Reward", "奖励", "報酬", "獎勵", "รางวัล"),
    "current_balance_%d.png": L("Balance", "当前余额", "所持金", "目前餘額", "ยอดเงิน"),
    "level_cfsj_img_%d.png": L("Kitchen", "厨房", "キッチン", "廚房", "ครัว"),
    "level_scsj_img_%d.png": L("Ingredients", "食材", "食材", "食材", "วัตถุดิบ"),
    # Level map
    "level_sign_img_%d.png": L("Daily", "签到", "ログボ", "簽到", "เช็คอิน"),
    "level_mf_img_%d.png": L("Free", "免费", "無料", "免費", "ฟรี"),
    "level_setting_img_%d.png": L("Settings", "设置", "設定", "設定", "ตั้งค่า"),
    "level_bk_img_%d.png": L("Encyclopedia", "图鉴", "図鑑", "圖鑑", "สารานุกรม"),
    "level_cj_img_%d.png": L("Achievements", "成就", "実績", "成就", "ความสำเร็จ"),
    "level_cp_img_%d.png": L("Recipes", "菜谱", "レシピ", "食譜", "สูตรอาหาร"),
    # Level panel
    "play_level_%d.png": L("Level", "关卡", "レベル", "關卡", "ด่าน"),
    "all_the_dishes_in_the_level_%d.png": L("Dishes in this level", "本关菜品", "このレベルの料理",
                                            "本關菜餚", "เมนูในด่านนี้"),
    "checked_goal_%d.png": L("Goal", "目标", "目標", "目標", "เป้าหมาย"),
    "checked_play_%d.png": L("Play", "开始", "プレイ", "開始", "เล่น"),
    "sushi_train_%d.png": L("Sushi Train!", "回转寿司！", "回転寿司！", "迴轉壽司！", "ซูชิสายพาน!"),
    # Chapter locks
    "level_locked_%d.png": L("Locked", "未解锁", "ロック中", "未解鎖", "ล็อกอยู่"),
    "lock_ok_%d.png": L("OK", "确定", "OK", "確定", "ตกลง"),
    "congratulations_%d.png": L("Congratulations!", "恭喜你！", "おめでとう！", "恭喜你！", "ยินดีด้วย!"),
    "so_easy_%d.png": L("Not So Fast!", "别急哦！", "ちょっと待って！", "別急喔！", "ใจเย็นก่อน!"),
    # Daily sign-in
    "signIn_byqdjl_%d.png": L("Month's Rewards", "月签到奖励", "月のログボ", "月簽到獎勵", "รางวัลประจำเดือน"),
    "signIn_lxqdjlgd_%d.png": L("Sign in every day for bigger rewards!", "连续签到，奖励更多！",
                                "毎日ログインでもっとお得！", "連續簽到，獎勵更多！",
                                "เช็คอินทุกวัน รับรางวัลมากขึ้น!"),
    "signIn_ok_%d.png": L("OK", "确定", "OK", "確定", "ตกลง"),
    # Settings: the icon of each language shows its own name; the restart
    # prompt and its buttons are drawn in the language being chosen.
    "language_icon_%d.png": L("English", "简体中文", "日本語", "繁體中文", "ไทย"),
    "yyszcqts_%d.png": L("The game will restart\nto change the language.\nRestart now?",
                         "切换语言需要重启游戏，\n现在重启吗？",
                         "言語を切り替えるには\nゲームを再起動します。\n今すぐ再起動しますか？",
                         "切換語言需要重新啟動遊戲，\n現在重新啟動嗎？",
                         "ต้องเริ่มเกมใหม่\nเพื่อเปลี่ยนภาษา\nเริ่มใหม่เลยไหม?"),
    "setting_no_%d.png": L("No", "取消", "いいえ", "取消", "ไม่"),
    "setting_ok_%d.png": L("Yes", "确定", "はい", "確定", "ใช่"),
    # Recipes
    "studyed_banner_str_%d.png": L("New Recipe!", "新菜谱！", "新しいレシピ！", "新食譜！", "สูตรใหม่!"),
    "studyed_ok_%d.png": L("OK", "确定", "OK", "確定", "ตกลง"),
    "sushi_menu_%d.png": L("Recipe Book", "菜谱", "レシピ帳", "食譜", "สมุดสูตรอาหาร"),
    "cd_finish_%d.png": L("New", "新", "NEW", "新", "ใหม่"),
    # Kitchen and ingredient upgrades
    "upgrade_kitchen_%d.png": L("Kitchen Upgrades", "厨房升级", "キッチン強化", "廚房升級", "อัปเกรดครัว"),
    "max_%d.png": L("MAX", "满级", "MAX", "滿級", "สูงสุด"),
    "level_to_unlock_%d.png": L("Unlocks at level", "解锁关卡", "解放レベル", "解鎖關卡", "ปลดล็อกที่ด่าน"),
    "buy_%d.png": L("Buy", "购买", "購入", "購買", "ซื้อ"),
    "upgrade_%d.png": L("Upgrade", "升级", "強化", "升級", "อัปเกรด"),
    "material_upgrade_%d.png": L("Ingredient Upgrades", "食材升级", "食材強化", "食材升級", "อัปเกรดวัตถุดิบ"),
    "reset_%d.png": L("Reset", "重置", "リセット", "重置", "รีเซ็ต"),
    "ok_%d.png": L("OK", "确定", "OK", "確定", "ตกลง"),
    # Collections
    "achievement_%d.png": L("Achievements", "成就", "実績", "成就", "ความสำเร็จ"),
    "chengjiu_complete_%d.png": L("Claimed", "已领取", "受取済み", "已領取", "รับแล้ว"),
    "chengjiu_claim_%d.png": L("Claim", "领取", "受け取る", "領取", "รับ"),
    "encyclopedia_%d.png": L("Encyclopedia", "图鉴", "図鑑", "圖鑑", "สารานุกรม"),
    # Shop
    "recharge_%d.png": L("Shop", "商店", "ショップ", "商店", "ร้านค้า"),
    "discount_%d.png": L("OFF", "优惠", "お得", "優惠", "ลด"),
    "no_thanks_%d.png": L("No Thanks", "不用了", "いいえ", "不用了", "ไม่เป็นไร"),
    "enter_shop_%d.png": L("Go to Shop", "去商店", "ショップへ", "去商店", "ไปร้านค้า"),
    # Free rewards
    "djggts_%d.png": L("Watch a short video\nfor a free reward?", "观看一段短视频，\n领取免费奖励？",
                       "短い動画を見て\n無料ごほうびをもらう？", "觀看一段短影片，\n領取免費獎勵？",
                       "ดูวิดีโอสั้นๆ\nเพื่อรับรางวัลฟรีไหม?"),
    "djgg_no_%d.png": L("No", "不看", "いいえ", "不看", "ไม่"),
    "djgg_ok_%d.png": L("Watch", "观看", "見る", "觀看", "ดู"),
    "no_video_%d.png": L("No video right now.\nPlease try again later.", "暂时没有视频，\n请稍后再试。",
                         "いまは動画がありません。\nあとでもう一度どうぞ。", "暫時沒有影片，\n請稍後再試。",
                         "ตอนนี้ยังไม่มีวิดีโอ\nลองใหม่ภายหลังนะ"),
    "free_ok_%d.png": L("OK", "确定", "OK", "確定", "ตกลง"),
    "you_get_a_reward_%d.png": L("You Got a Reward!", "获得奖励！", "ごほうびゲット！", "獲得獎勵！", "ได้รับรางวัล!"),
    "free_claim_%d.png": L("Claim", "领取", "受け取る", "領取", "รับ"),
    # Rating prompt
    "evaluation_%d.png": L("Enjoying Kelbo?\nPlease rate us!", "喜欢Kelbo吗？\n给我们评个分吧！",
                           "Kelboは楽しい？\nぜひ評価してね！", "喜歡Kelbo嗎？\n給我們評個分吧！",
                           "ชอบ Kelbo ไหม?\nให้คะแนนเราหน่อยนะ!"),
    "estimate_no_thanks_%d.png": L("No Thanks", "以后再说", "あとで", "以後再說", "ไว้ทีหลัง"),
    "estimate_to_evaluate_%d.png": L("Rate Now", "去评分", "評価する", "去評分", "ให้คะแนน"),
}
